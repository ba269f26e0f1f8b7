#pragma once

#include "common/FfmpegHandles.h"

// The decoded frames of the best audio stream of a file, in order. Damaged packets are skipped and
// a truncated file ends where its data ends. Streams with a rate or channel count no one plays
// are not audio to us.
class AudioSource {
public:
    static constexpr int kMinRate = 4000;
    static constexpr int kMaxRate = 768000;
    static constexpr int kMaxChannels = 64;

    // false when the file cannot be read as audio.
    bool Open(const char* path);
    // The next frame, or nullptr at the end. It stays valid until the next call.
    const AVFrame* Next();

private:
    bool Feed();

    InputHandle input;
    CodecHandle decoder;
    PacketHandle packet;
    FrameHandle frame;
    int stream = -1;
    bool draining = false;
};
