#pragma once

#include <string>

#include "EncoderSettings.h"
#include "common/FfmpegHandles.h"
#include "Muxer.h"

// The video stream: the first encoder of the codec's family that the container holds and that
// takes the frame size and rate, else the container's own codec.
class VideoEncoder {
public:
    VideoEncoder(Muxer& muxer, const EncoderSettings& settings);  // throws EncoderError
    VideoEncoder(const VideoEncoder&) = delete;
    VideoEncoder& operator=(const VideoEncoder&) = delete;

    // A blank I420 frame of the stream's size for the caller to fill.
    FrameHandle NewFrame() const;
    // Encodes one frame; nullptr drains the encoder at the end.
    void Encode(AVFrame* frame);
    AVRational FrameRate() const { return frameRate; }

private:
    bool TryOpen(const AVCodec& codec, const EncoderSettings& settings, int64_t bitRate);

    Muxer& muxer;
    CodecHandle encoder;
    AVStream* stream = nullptr;
    AVRational frameRate{};
    PacketHandle packet{av_packet_alloc()};
};
