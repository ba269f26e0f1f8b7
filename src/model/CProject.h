#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "model/CAppPaths.h"
#include "model/CPictureSetting.h"
#include "model/CProfileCatalog.h"
#include "model/CSlideshow.h"
#include "model/CTransitionCatalogue.h"

// The one project of the application: its slideshows, the defaults for new pictures, the paths
// and preferences, and the transition catalogue. The slideshow operations mark the project
// modified, some of them even when they refuse.
class CProject {
public:
    static constexpr int kSlideshowLimit = 50;
    static constexpr float kWarningSizeMB = 4000.0f;
    static constexpr float kOversizeMB = 4500.0f;

    // Transition cover pictures are looked up below dataFolder.
    explicit CProject(const std::string& dataFolder);

    std::vector<std::unique_ptr<CSlideshow>> slideshows;
    CPictureSetting setting;
    CAppPaths paths;
    CTransitionCatalogue transitionSettings;
    int currentSlideshow = -1;
    int totalFrames = 0;
    float estimatedSizeMB = 0.0f;
    int modified = 0;
    CProfileCatalog profiles;  // read at start-up; outlives every project

    int SlideshowCount() const { return int(slideshows.size()); }
    CSlideshow& Slideshow(int i) const { return *slideshows[i]; }
    bool ValidSlideshow(int i) const { return i >= 0 && i < SlideshowCount(); }
    int TotalPictureCount() const;

    // "Slideshow_<n>" with the first n from the slideshow count up that no slideshow is named.
    std::string NextSlideshowName() const;
    // 0 when added (and made current); 1 for an empty or taken name or at the limit.
    int AddSlideshow(const std::string& name);
    // Takes the slideshow out of the list and hands it to the caller.
    std::unique_ptr<CSlideshow> RemoveSlideshow(int index);
    void RemoveAllSlideshows();
    int MoveSlideshowUp(int index);
    int MoveSlideshowDown(int index);
    void Renumber();

    void ApplySettingToAllPictures();
    void ApplyTvSystemToAllPictures();
    // The output page's parameter choices: the profile takes them, the frame rate may switch the
    // TV system, and every picture and slideshow length follows it.
    void ApplyProfileChoices(const std::array<std::string, COutputProfile::kParamCount>& texts);
    // Total frames and the size estimate from the current output profile's bit rates; warns
    // when the estimate is above 4000 MB.
    void CheckLength();
    int TotalSeconds() const;
    bool IsOversize() const { return estimatedSizeMB > kOversizeMB; }
};
