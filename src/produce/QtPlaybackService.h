#pragma once

#include "produce/PlaybackService.h"

// Plays through Qt Multimedia's QAudioSink on the default audio output; files are decoded with
// FFmpeg. Lives on the thread of the player.
class QtPlaybackService final : public PlaybackService {
public:
    std::unique_ptr<PlaybackSession> CreateSession() override;
};
