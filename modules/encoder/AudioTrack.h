#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "AudioEncoder.h"
#include "Soundtrack.h"

// The soundtrack encoded along with the video and cut at the video's end, where it fades out.
// The last second stays unencoded until the end is known, so that the fade can reach it.
class AudioTrack {
public:
    static constexpr double kFadeSeconds = 1.0;

    AudioTrack(std::unique_ptr<AudioEncoder> encoder, const std::string& soundtrackPath);

    // The video has reached this time: encodes what can no longer be part of the fade.
    void Advance(int64_t videoTimeSamples);
    // The video ends here: encodes the rest with its fade and drains the encoder.
    void Finish(int64_t videoTimeSamples);
    // Samples per second of the audio stream, the unit of the times above.
    int SampleRate() const { return encoder->SampleRate(); }

private:
    void EncodeFrame(int count, int64_t end, int64_t fade);

    std::unique_ptr<AudioEncoder> encoder;
    Soundtrack soundtrack;
    int64_t fadeSamples;
    int64_t written = 0;
    std::vector<float> samples;
};
