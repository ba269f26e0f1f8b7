#pragma once

#include <memory>

#include "AudioEncoder.h"
#include "common/FfmpegHandles.h"

// An AMR-NB track (narrow-band speech at 8000 Hz, mono) made with opencore-amrnb and muxed as
// FFmpeg's amr_nb packets: one frame of 20 ms each, with its table-of-contents byte.
class AmrNbEncoder : public AudioEncoder {
public:
    static constexpr int kRate = 8000;
    static constexpr int kFrameSize = 160;

    AmrNbEncoder(Muxer& muxer, int64_t bitRate);  // throws EncoderError

    int SampleRate() const override { return kRate; }
    int Channels() const override { return 1; }
    int FrameSize() const override { return kFrameSize; }
    void Encode(const float* samples, int count) override;
    void Flush() override {}

private:
    struct StateCloser {
        void operator()(void* state) const;
    };

    Muxer& muxer;
    std::unique_ptr<void, StateCloser> state;
    int mode = 0;
    AVStream* stream = nullptr;
    PacketHandle packet{av_packet_alloc()};
    int64_t position = 0;
};
