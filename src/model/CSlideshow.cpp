#include "model/CSlideshow.h"

#include <climits>

#include "model/TextFormats.h"
#include "model/TvSystem.h"

CSlideshow::CSlideshow(const std::string& slideshowName, const std::string& /*programFolder*/,
                       const std::string& projectFolder)
    : name(slideshowName),
      videoStreamFile(projectFolder + "/temp/" + slideshowName + ".m2v"),
      audioFile(projectFolder + "/temp/" + slideshowName + ".mp2"),
      frameFile(projectFolder + "/temp/" + slideshowName + ".yuv"),
      outputFile(projectFolder + "/temp/" + slideshowName + ".mpg"),
      coverFile(projectFolder + "/temp/cover_" + slideshowName + ".bmp") {}

namespace {

// Truncation towards zero; durations from a damaged file saturate instead of overflowing.
int Truncate(float value) {
    if (value >= 2147483520.0f)  // the largest float below 2^31
        return INT_MAX;
    if (value <= -2147483648.0f)
        return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace

// One second of lead-in, then every picture's display and transition time, less the first
// picture's display and the last picture's transition; float arithmetic truncated after each step.
void CSlideshow::ComputeLength() {
    frameCount = 0;
    if (pictures.empty())
        return;
    const float fps = FrameRateOf(pictures.front()->setting.tvSystem);
    for (auto& picture : pictures) {
        picture->startSeconds = Truncate(static_cast<float>(frameCount) / fps);
        picture->startText = HmsText(picture->startSeconds);
        const CEffectSetting& effect = picture->setting.effect;
        const float seconds = static_cast<float>(effect.displaySeconds) + static_cast<float>(effect.transitionSeconds);
        frameCount = Truncate(static_cast<float>(frameCount) + seconds * fps);
    }
    if (frameCount == 0)
        return;
    frameCount = Truncate(static_cast<float>(frameCount) + fps);
    const float trimmedSeconds = static_cast<float>(pictures.back()->setting.effect.transitionSeconds) +
                                 static_cast<float>(pictures.front()->setting.effect.displaySeconds);
    frameCount = Truncate(static_cast<float>(frameCount) - trimmedSeconds * fps);
}

float CSlideshow::Seconds() const {
    if (pictures.empty())
        return 0.0f;
    return static_cast<float>(frameCount) / FrameRateOf(pictures.front()->setting.tvSystem);
}

void CSlideshow::ComputeAudioStarts() {
    int start = 0;
    for (auto& track : audioTracks) {
        track->SetStart(start);
        start += track->durationSeconds;
    }
}
