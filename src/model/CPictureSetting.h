#pragma once

#include <string>

#include "model/CEffectSetting.h"
#include "model/TvSystem.h"

// The settings of one picture, and in the project the defaults for new pictures ("BRIO_SETTING").
class CPictureSetting {
public:
    int tvSystem = TV_NTSC;
    CEffectSetting effect;
    std::string workingPath;  // never set for pictures; stored empty
    std::string tempPath = "p:/temp";
    std::string outputPath = "p:/dvd";

    // Everything but workingPath; the effect id is drawn anew (CEffectSetting::CopyFrom).
    void CopyFrom(const CPictureSetting& source);
};
