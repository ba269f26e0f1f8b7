/*
 * Runs the project's slideshow list and keeps derived state in step with it. Each list change
 * renumbers the slideshows' index fields and adjusts currentSlideshow. Setting and TV-system
 * changes are copied into every picture, then each slideshow recomputes its frame count.
 * CheckLength sums those counts into totalFrames and estimates the file size from the current
 * output profile's bit rates.
 */
#include "model/CProject.h"

#include <algorithm>
#include <climits>
#include <string_view>

#include "model/TextFormats.h"
#include "model/TvSystem.h"
#include "model/XmlNumber.h"
#include "platform/Prompter.h"

CProject::CProject(const std::string& dataFolder) : transitionSettings(dataFolder) {}

int CProject::TotalPictureCount() const {
    int count = 0;
    for (const auto& slideshow : slideshows)
        count += slideshow->PictureCount();
    return count;
}

std::string CProject::NextSlideshowName() const {
    // Counting starts at the slideshow count: with two slideshows and Slideshow_2 taken, the
    // result is Slideshow_3.
    for (int n = SlideshowCount();; ++n) {
        std::string name = "Slideshow_" + std::to_string(n);
        const bool taken = std::any_of(slideshows.begin(), slideshows.end(),
                                       [&](const auto& slideshow) { return slideshow->name == name; });
        if (!taken)
            return name;
    }
}

int CProject::AddSlideshow(const std::string& requested) {
    // The name is truncated before the duplicate check, so two long names that share their first
    // characters collide.
    const std::string name = FirstCharacters(requested, CSlideshow::kNameLimit);
    modified = 1;
    const bool taken = std::any_of(slideshows.begin(), slideshows.end(),
                                   [&](const auto& slideshow) { return slideshow->name == name; });
    // The name is part of the slideshow's file names, so it must not lead out of their folders.
    const bool unsafe = name.find_first_of(std::string_view("/\0", 2)) != std::string::npos;
    // These refusals return 1 with the project already marked modified.
    if (taken || unsafe || name.empty())
        return 1;
    if (SlideshowCount() >= kSlideshowLimit) {
        Prompter::Current().Notice("get to Max slideshow count " + std::to_string(kSlideshowLimit) + "!");
        return 1;
    }
    slideshows.push_back(std::make_unique<CSlideshow>(name, paths.appPath, paths.workingPath));
    currentSlideshow = SlideshowCount() - 1;
    Renumber();
    return 0;
}

std::unique_ptr<CSlideshow> CProject::RemoveSlideshow(int index) {
    modified = 1;
    if (!ValidSlideshow(index))
        return nullptr;
    const bool wasOnly = SlideshowCount() == 1;
    std::unique_ptr<CSlideshow> removed = std::move(slideshows[index]);
    slideshows.erase(slideshows.begin() + index);
    // When an earlier slideshow goes, the same one stays current; when the current one goes, the
    // previous one becomes current. Index 0 stays 0 while others remain.
    if (currentSlideshow >= index && currentSlideshow != 0)
        --currentSlideshow;
    // -1 means there is no slideshow at all.
    if (wasOnly)
        currentSlideshow = -1;
    Renumber();
    return removed;
}

void CProject::RemoveAllSlideshows() {
    // Removing the front each time keeps index 0 valid; each dropped return value destroys its
    // slideshow.
    while (!slideshows.empty())
        RemoveSlideshow(0);
}

int CProject::MoveSlideshowUp(int index) {
    modified = 1;
    if (!ValidSlideshow(index))
        return 1;
    if (index == 0)
        return 0;
    if (index == currentSlideshow)
        --currentSlideshow;
    std::swap(slideshows[index], slideshows[index - 1]);
    Renumber();
    return 0;
}

int CProject::MoveSlideshowDown(int index) {
    modified = 1;
    if (!ValidSlideshow(index))
        return 1;
    if (index == SlideshowCount() - 1)
        return 0;
    if (index == currentSlideshow)
        ++currentSlideshow;
    std::swap(slideshows[index], slideshows[index + 1]);
    Renumber();
    return 0;
}

void CProject::Renumber() {
    for (int i = 0; i < SlideshowCount(); ++i)
        slideshows[i]->index = i;
}

void CProject::ApplySettingToAllPictures() {
    for (const auto& slideshow : slideshows) {
        for (const auto& picture : slideshow->pictures)
            picture->setting.CopyFrom(setting);
        slideshow->ComputeLength();
    }
    CheckLength();
}

void CProject::ApplyProfileChoices(const std::array<std::string, COutputProfile::kParamCount>& texts) {
    // The profile's frame rate may switch setting.tvSystem before it is copied to every picture.
    profiles.ApplyChoices(texts, setting.tvSystem);
    modified = 1;
    ApplyTvSystemToAllPictures();
}

void CProject::ApplyTvSystemToAllPictures() {
    for (const auto& slideshow : slideshows) {
        for (const auto& picture : slideshow->pictures)
            picture->setting.tvSystem = setting.tvSystem;
        slideshow->ComputeLength();
    }
    CheckLength();
}

int CProject::TotalSeconds() const {
    // Any nonzero tvSystem is counted at the PAL rate, and the quotient is truncated to whole
    // seconds.
    return static_cast<int>(static_cast<float>(totalFrames) / kFrameRate[setting.tvSystem != 0 ? TV_PAL : TV_NTSC]);
}

void CProject::CheckLength() {
    long long frames = 0;
    for (const auto& slideshow : slideshows)
        frames += slideshow->frameCount;
    // Summed in 64 bits and clamped, so many long slideshows cannot overflow the int.
    totalFrames = static_cast<int>(std::clamp<long long>(frames, 0, INT_MAX));
    const COutputProfile* profile = profiles.CurrentProfile();
    if (!profile)
        return;
    const float kilobits = static_cast<float>(XmlNumber(profile->ValueText(PARAM_VIDEO_BITRATE))) +
                           static_cast<float>(XmlNumber(profile->ValueText(PARAM_AUDIO_BITRATE)));
    // Bit rates plus 5%, over 8192. With rates 8000 and 224 and 600 seconds: 600 × 8224 × 1.05 /
    // 8192 ≈ 632.5.
    estimatedSizeMB = static_cast<float>(TotalSeconds()) * (kilobits * 1.05f * (1.0f / 8192.0f));
    if (estimatedSizeMB > kWarningSizeMB)
        Prompter::Current().Notice(
            "Length Is over 4000M! Please delete some Image or change Image display time in Preference Screen!");
}
