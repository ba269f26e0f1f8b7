/*
 * Picks the audio encoder for a muxer. The family names for the requested codec are tried in
 * order, then the container's own audio codec, and the first one the container holds and that
 * opens wins. AMR-NB goes to the module's own encoder and every other name to FFmpeg's.
 */
#include "AudioEncoder.h"

#include <string>

#include "AmrNbEncoder.h"
#include "EncoderChoices.h"
#include "EncoderError.h"
#include "FfmpegAudioEncoder.h"

namespace {

std::unique_ptr<AudioEncoder> TryOpen(Muxer& muxer, std::string_view name, const EncoderSettings& settings) {
    if (name == kAmrNbEncoder) {
        // The module's AMR-NB encoder is used only where the container takes AMR-NB.
        if (!muxer.Container().Holds(muxer.Format(), AV_CODEC_ID_AMR_NB))
            return nullptr;
        return std::make_unique<AmrNbEncoder>(muxer, settings.audioBitRate);
    }
    const AVCodec* codec = avcodec_find_encoder_by_name(std::string(name).c_str());
    if (!codec || !muxer.Container().Holds(muxer.Format(), codec->id))
        return nullptr;
    // A bit rate the codec cannot meet (MP2 knows a fixed set) gets the codec's own choice.
    if (auto encoder = FfmpegAudioEncoder::Open(muxer, *codec, settings, settings.audioBitRate))
        return encoder;
    // A failed open with the requested bit rate gets a second try with 0; a request that was
    // already 0 is not retried.
    return settings.audioBitRate != 0 ? FfmpegAudioEncoder::Open(muxer, *codec, settings, 0) : nullptr;
}

// The container's own audio codec, by the encoder name that makes it.
std::string_view DefaultEncoder(const AVOutputFormat& format) {
    // Mapped to the module's encoder name so that TryOpen takes its own AMR-NB branch.
    if (format.audio_codec == AV_CODEC_ID_AMR_NB)
        return kAmrNbEncoder;
    const AVCodec* codec = avcodec_find_encoder(format.audio_codec);
    // The empty name returned when FFmpeg has no encoder is skipped by the loop below.
    return codec ? codec->name : "";
}

}  // namespace

std::unique_ptr<AudioEncoder> OpenAudioEncoder(Muxer& muxer, const EncoderSettings& settings) {
    std::vector<std::string_view> names = AudioEncoderNames(settings.audioCodec);
    // Appended last so it is tried only after every family member; it may repeat a name already
    // tried.
    names.push_back(DefaultEncoder(muxer.Format()));
    for (std::string_view name : names)
        if (!name.empty())
            if (auto encoder = TryOpen(muxer, name, settings))
                return encoder;
    throw EncoderError("no audio encoder for " + settings.audioCodec + " in " + muxer.Container().muxer);
}
