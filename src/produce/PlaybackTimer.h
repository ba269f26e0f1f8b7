#pragma once

#include <chrono>
#include <functional>

// A single-shot timer on the thread of the player.
class PlaybackTimer {
public:
    virtual ~PlaybackTimer() = default;
    // Replaces a running timer.
    virtual void Start(std::chrono::milliseconds delay, std::function<void()> expired) = 0;
    virtual void Cancel() = 0;
};
