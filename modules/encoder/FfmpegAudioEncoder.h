#pragma once

#include "AudioEncoder.h"
#include "common/FfmpegHandles.h"

// An audio stream made by one of FFmpeg's encoders.
class FfmpegAudioEncoder : public AudioEncoder {
public:
    // nullptr when the encoder does not open with these settings.
    static std::unique_ptr<FfmpegAudioEncoder> Open(Muxer& muxer, const AVCodec& codec, const EncoderSettings& settings,
                                                    int64_t bitRate);

    int SampleRate() const override { return encoder->sample_rate; }
    int Channels() const override { return encoder->ch_layout.nb_channels; }
    int FrameSize() const override { return frameSize; }
    void Encode(const float* samples, int count) override;
    void Flush() override;

private:
    FfmpegAudioEncoder(Muxer& muxer, CodecHandle encoder);
    void Drain();

    Muxer& muxer;
    CodecHandle encoder;
    AVStream* stream = nullptr;
    int frameSize = 0;
    ResamplerHandle converter;  // float interleaved to the encoder's sample format
    FrameHandle frame{av_frame_alloc()};
    PacketHandle packet{av_packet_alloc()};
    int64_t position = 0;
};
