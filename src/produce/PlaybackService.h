#pragma once

#include <memory>

#include "produce/PlaybackSession.h"

// The platform's audio output. The program uses the Qt one; tests a recording fake.
class PlaybackService {
public:
    virtual ~PlaybackService() = default;
    // nullptr when there is no audio output to play on.
    virtual std::unique_ptr<PlaybackSession> CreateSession() = 0;
};
