#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

// An event that stays signalled until one waiter takes it: Set signals, Wait and Poll take the
// signal and leave the event unsignalled again. Setting a signalled event changes nothing.
class AutoResetEvent {
public:
    void Set();
    // Blocks until the event is signalled, then takes the signal.
    void Wait();
    // Takes the signal when it comes within the timeout; false when it did not.
    bool WaitFor(std::chrono::milliseconds timeout);
    // Takes the signal when there is one; never blocks.
    bool Poll();

private:
    std::mutex mutex;
    std::condition_variable signalled;
    bool set = false;
};
