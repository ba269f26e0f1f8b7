#pragma once

#include <cstdio>
#include <string>

#include "common/FfmpegHandles.h"

// Writes frames of any rate, sample format and channel layout as one MPEG-1 Layer II stream at
// a fixed rate and layout. The file exists only once Finish succeeded; otherwise it is removed.
class Mp2Writer {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kBitRate = 192000;

    Mp2Writer() = default;
    ~Mp2Writer();
    Mp2Writer(const Mp2Writer&) = delete;
    Mp2Writer& operator=(const Mp2Writer&) = delete;

    bool Open(const char* path);
    bool Write(const AVFrame& input);
    // Writes what is left, the last frame padded with silence, and closes the file.
    bool Finish();

private:
    struct FileCloser {
        void operator()(std::FILE* stream) const { std::fclose(stream); }
    };

    bool Configure(const AVFrame& input);
    bool Resample(const uint8_t* const* data, int samples);
    bool EncodeFull(bool padLast);
    bool Encode(const AVFrame* frame);

    std::string path;
    std::unique_ptr<std::FILE, FileCloser> file;
    CodecHandle encoder;
    ResamplerHandle resampler;
    FifoHandle fifo;
    FrameHandle output;
    PacketHandle packet;
    AVChannelLayout inputLayout{};
    int inputRate = 0;
    int inputFormat = -1;
    int64_t pts = 0;
    bool finished = false;
};
