#pragma once

#include <chrono>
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
