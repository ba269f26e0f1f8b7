/*
 * Moves frames from the caller to the encoding thread under one mutex and one condition variable.
 * Every change to the deque or to either flag wakes all waiters, so a Push waiting for room and a
 * Pop waiting for frames each recheck their condition.
 */
#include "FrameQueue.h"

bool FrameQueue::Push(FrameHandle frame) {
    std::unique_lock lock(mutex);
    changed.wait(lock, [this] { return abandoned || frames.size() < capacity; });
    // Push is refused after Close only once the wait above ends, which needs room in the queue or
    // an abandoned queue.
    if (abandoned || closed)
        return false;
    frames.push_back(std::move(frame));
    changed.notify_all();
    return true;
}

FrameHandle FrameQueue::Pop() {
    std::unique_lock lock(mutex);
    changed.wait(lock, [this] { return abandoned || closed || !frames.empty(); });
    // A closed queue that still holds frames keeps handing them out, and only an empty one returns
    // nullptr.
    if (abandoned || frames.empty())
        return nullptr;
    FrameHandle frame = std::move(frames.front());
    frames.pop_front();
    changed.notify_all();
    return frame;
}

void FrameQueue::Close() {
    std::lock_guard lock(mutex);
    closed = true;
    changed.notify_all();
}

void FrameQueue::Abandon() {
    // The swapped-out frames are freed when this local goes at the end of the function, after the
    // lock is released.
    std::deque<FrameHandle> dropped;
    {
        std::lock_guard lock(mutex);
        abandoned = true;
        dropped.swap(frames);
        changed.notify_all();
    }
}
