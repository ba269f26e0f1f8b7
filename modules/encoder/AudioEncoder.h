#pragma once

#include <memory>

#include "EncoderSettings.h"
#include "Muxer.h"

// The audio stream of the file. It takes interleaved float samples at its own rate and channel
// count, which may differ from the ones asked for when the codec knows only some.
class AudioEncoder {
public:
    virtual ~AudioEncoder() = default;

    virtual int SampleRate() const = 0;
    virtual int Channels() const = 0;
    // Samples per channel in one call of Encode.
    virtual int FrameSize() const = 0;
    // One frame of samples; fewer than FrameSize only for the last one.
    virtual void Encode(const float* samples, int count) = 0;
    // Drains the encoder at the end.
    virtual void Flush() = 0;
};

// The first encoder of the codec's family that the container holds and that opens, else the
// container's own audio codec. Throws EncoderError when none does.
std::unique_ptr<AudioEncoder> OpenAudioEncoder(Muxer& muxer, const EncoderSettings& settings);
