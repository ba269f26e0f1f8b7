/*
 * Implements the event as a flag guarded by a mutex, with waiters woken through a condition
 * variable.
 */
#include "platform/AutoResetEvent.h"

#include <utility>

// The waiter is notified after the lock is released; with no waiter, the flag stays set for the
// next Wait or Poll.
void AutoResetEvent::Set() {
    {
        const std::lock_guard lock(mutex);
        set = true;
    }
    signalled.notify_one();
}

void AutoResetEvent::Wait() {
    std::unique_lock lock(mutex);
    signalled.wait(lock, [this] { return set; });
    set = false;
}

bool AutoResetEvent::WaitFor(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex);
    if (!signalled.wait_for(lock, timeout, [this] { return set; }))
        return false;
    set = false;
    return true;
}

bool AutoResetEvent::Poll() {
    const std::lock_guard lock(mutex);
    return std::exchange(set, false);
}
