#include "produce/EncoderArguments.h"

#include "model/COutputProfile.h"
#include "model/CSlideshow.h"

namespace {

// Codec names of the profiles and the encoder names the module knows them by.
struct CodecRename {
    // Pointer to the field being renamed, so one table covers both the audio and the video codec.
    std::string EncoderArguments::*field;
    const char* profileText;
    const char* moduleText;
};

const CodecRename kCodecRenames[] = {
    {&EncoderArguments::audioCodec, "aac", "libfaac"},
    {&EncoderArguments::audioCodec, "mp3", "libmp3lame"},
    {&EncoderArguments::audioCodec, "amr_nb", "libamr_nb"},
    {&EncoderArguments::videoCodec, "xvid", "libxvid"},
    {&EncoderArguments::videoCodec, "h263", "h263p"},
};

}  // namespace

EncoderArguments EncoderArgumentsFor(const COutputProfile& profile, const CSlideshow& slideshow) {
    EncoderArguments a;
    a.outputPath = slideshow.outputFile;
    a.audioPath = slideshow.audioFile;
    a.audioCodec = profile.ValueText(PARAM_AUDIO_CODEC);
    // Bitrates get a "kb" suffix: "128" becomes "128kb".
    a.audioBitrate = profile.ValueText(PARAM_AUDIO_BITRATE) + "kb";
    a.sampleRate = profile.ValueText(PARAM_SAMPLE_RATE);
    // Keeps only the first character of the channel text, so "2 channels" gives "2".
    a.channel = profile.ValueText(PARAM_AUDIO_CHANNEL).substr(0, 1);
    a.videoCodec = profile.ValueText(PARAM_VIDEO_CODEC);
    a.videoBitrate = profile.ValueText(PARAM_VIDEO_BITRATE) + "kb";
    a.size = profile.ValueText(PARAM_VIDEO_SIZE);
    a.frameRate = profile.ValueText(PARAM_VIDEO_FRAMERATE);
    // Each entry compares the whole text: "aac" becomes "libfaac", while any name not in the table
    // passes unchanged.
    for (const CodecRename& rename : kCodecRenames)
        if (a.*rename.field == rename.profileText)
            a.*rename.field = rename.moduleText;
    // Runs after the renaming, so it sees the module's name. It overrides whatever the profile set
    // for channels, rate and bitrate.
    if (a.audioCodec == "libamr_nb") {  // AMR-NB is narrow-band mono at one rate
        a.channel = "1";
        a.sampleRate = "8000";
        a.audioBitrate = "12.2k";
    }
    return a;
}
