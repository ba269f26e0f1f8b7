#pragma once

#include <memory>

#include "produce/PcmSource.h"
#include "produce/PlaybackService.h"

// An audio output without a sound card: files are decoded for real, so a file that cannot be
// played fails and a track lasts its own length, but nothing is heard.
class SilentPlaybackService final : public PlaybackService {
public:
    std::unique_ptr<PlaybackSession> CreateSession() override { return std::make_unique<Session>(); }

private:
    class Session final : public PlaybackSession {
    public:
        bool Render(const std::string& path) override { return source.Load(path); }
        std::chrono::milliseconds Duration() const override { return source.Duration(); }
        void Run() override {}
        void Stop() override {}

    private:
        PcmSource source;
    };
};
