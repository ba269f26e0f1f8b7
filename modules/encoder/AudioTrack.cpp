/*
 * Keeps the audio one fade length behind the video. Advance encodes whole soundtrack frames that
 * end before the last fadeSamples of the video time. Finish encodes the rest up to the video's end
 * with a linear fade, then drains the encoder. Times are in samples per channel at the encoder's
 * rate, and written counts the samples already encoded.
 */
#include "AudioTrack.h"

#include <algorithm>
#include <cmath>

AudioTrack::AudioTrack(std::unique_ptr<AudioEncoder> audio, const std::string& soundtrackPath)
    : encoder(std::move(audio)),
      soundtrack(soundtrackPath, encoder->SampleRate(), encoder->Channels()),
      fadeSamples(std::llround(kFadeSeconds * encoder->SampleRate())),
      samples(size_t(encoder->FrameSize()) * size_t(encoder->Channels())) {}

void AudioTrack::Advance(int64_t videoTimeSamples) {
    const int frame = encoder->FrameSize();
    // At 44100 Hz with 1024-sample frames and video at 88200, frames are encoded while written +
    // 1024 <= 44100, so written stops at 44032.
    while (written + frame <= videoTimeSamples - fadeSamples)
        EncodeFrame(frame, 0, 0);
}

void AudioTrack::Finish(int64_t videoTimeSamples) {
    // A short video fades over its second half.
    const int64_t fade = std::min(fadeSamples, videoTimeSamples / 2);
    while (written < videoTimeSamples)
        EncodeFrame(int(std::min<int64_t>(encoder->FrameSize(), videoTimeSamples - written)), videoTimeSamples, fade);
    encoder->Flush();
}

void AudioTrack::EncodeFrame(int count, int64_t end, int64_t fade) {
    const int channels = encoder->Channels();
    soundtrack.Read(samples.data(), count);
    // The gain falls in a straight line to zero at the end.
    for (int i = 0; fade > 0 && i < count; ++i) {
        const int64_t left = end - (written + i);
        // gain = left / fade: with a fade of 44100, the sample 22050 before the end is halved, and
        // the last sample gets 1/44100.
        if (left < fade) {
            const float gain = float(left) / float(fade);
            for (int c = 0; c < channels; ++c)
                samples[size_t(i) * size_t(channels) + size_t(c)] *= gain;
        }
    }
    encoder->Encode(samples.data(), count);
    written += count;
}
