#pragma once

#include <string>
#include <vector>

#include "common/FfmpegHandles.h"

// The music of the video: the soundtrack file decoded and resampled to interleaved float samples
// at the audio stream's rate and channel count, with silence after its end. No file, or an empty
// one, is silence throughout.
class Soundtrack {
public:
    Soundtrack(const std::string& path, int rate, int channels);  // throws EncoderError for a file that is no audio
    ~Soundtrack();
    Soundtrack(const Soundtrack&) = delete;
    Soundtrack& operator=(const Soundtrack&) = delete;

    // Fills count samples per channel.
    void Read(float* samples, int count);

private:
    bool Open(const std::string& path);
    // Decodes the next frame into the queue; false at the end of the music.
    bool DecodeMore();
    void Resample(const AVFrame& decoded);
    // Puts resampled samples into the queue; no input drains the resampler.
    void Convert(const uint8_t** planes, int count);

    int rate;
    AVChannelLayout layout{};
    InputHandle input;
    CodecHandle decoder;
    int stream = -1;
    ResamplerHandle resampler;
    int inputRate = 0;
    int inputFormat = -1;
    AVChannelLayout inputLayout{};
    FifoHandle queue;
    PacketHandle packet{av_packet_alloc()};
    FrameHandle frame{av_frame_alloc()};
    std::vector<float> scratch;
    bool draining = false;
    bool ended = false;
};
