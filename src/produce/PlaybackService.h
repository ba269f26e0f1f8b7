#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

// One music file made ready to play on the audio output.
class PlaybackSession {
public:
    virtual ~PlaybackSession() = default;
    // false when the file cannot be played.
    virtual bool Render(const std::string& path) = 0;
    // The rendered file's playing time.
    virtual std::chrono::milliseconds Duration() const = 0;
    // Plays from the start.
    virtual void Run() = 0;
    virtual void Stop() = 0;
};

// The platform's audio output. The program uses the Qt one; tests a recording fake.
class PlaybackService {
public:
    virtual ~PlaybackService() = default;
    // nullptr when there is no audio output to play on.
    virtual std::unique_ptr<PlaybackSession> CreateSession() = 0;
};

// A single-shot timer on the thread of the player.
class PlaybackTimer {
public:
    virtual ~PlaybackTimer() = default;
    // Replaces a running timer.
    virtual void Start(std::chrono::milliseconds delay, std::function<void()> expired) = 0;
    virtual void Cancel() = 0;
};
