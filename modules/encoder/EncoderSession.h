#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

#include "AudioTrack.h"
#include "EncoderSettings.h"
#include "FrameQueue.h"
#include "Muxer.h"
#include "VideoEncoder.h"

// One video file from initEncoder to closeEncoder. Frames are copied into a short queue; a thread
// of its own encodes them with the soundtrack and writes the file, so the caller renders the next
// frame meanwhile.
class EncoderSession {
public:
    static constexpr size_t kQueuedFrames = 4;

    explicit EncoderSession(const EncoderSettings& settings);  // throws EncoderError
    ~EncoderSession();
    EncoderSession(const EncoderSession&) = delete;
    EncoderSession& operator=(const EncoderSession&) = delete;

    // Queues one I420 frame; 0, or the result code once encoding has failed.
    int Submit(const uint8_t* frame);
    // Encodes what is queued and completes the file; 0 when it is complete.
    int Close();

private:
    void Run();
    void Encode();
    void Fail(const char* reason);

    int width;
    int height;
    Muxer muxer;
    VideoEncoder video;
    AudioTrack audio;
    FrameQueue queue{kQueuedFrames};
    int64_t submitted = 0;
    std::atomic<int> failure{0};
    std::thread worker;
};
