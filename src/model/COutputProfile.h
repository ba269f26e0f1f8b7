#pragma once

#include <array>
#include <string>
#include <string_view>

#include "model/CProfileParam.h"

// Parameter numbers as the output page and the encoding driver count them.
enum ProfileParamNo : int {
    PARAM_VIDEO_CODEC = 1,
    PARAM_VIDEO_SIZE = 2,
    PARAM_VIDEO_BITRATE = 3,
    PARAM_VIDEO_FRAMERATE = 4,
    PARAM_AUDIO_CODEC = 5,
    PARAM_AUDIO_BITRATE = 6,
    PARAM_SAMPLE_RATE = 7,
    PARAM_AUDIO_CHANNEL = 8,
};

// One kind of video file the system can produce: its extension, its descriptions and the eight
// encoding parameters, always present.
class COutputProfile {
public:
    static constexpr int kParamCount = 8;

    std::string format;
    std::string ext;
    std::string desc_s;
    std::string desc_l;
    int list_index = 0;
    std::array<CProfileParam, kParamCount> params;

    // Parameter number 1 to 8; nullptr for any other number.
    CProfileParam* Param(int no);
    const CProfileParam* Param(int no) const;
    // The current value text of parameter number no; empty for a number outside 1 to 8.
    std::string ValueText(int no) const;
    // The item text of parameter number no in the advanced settings ("Video Size"); empty outside 1 to 8.
    static std::string_view ParamName(int no);
    // The number of the parameter with that item text; 0 when there is none.
    static int ParamNumber(std::string_view name);

    // Chooses each parameter's current value by text, parameters 1 to 8 in turn.
    void SelectValues(const std::array<std::string, kParamCount>& texts);

    // "29.97" selects NTSC and "25" PAL; any other frame-rate text leaves tvSystem as it is.
    void ApplyFrameRate(int& tvSystem) const;

    // Reads one profile file. False when the file is refused or an element is missing or a
    // parameter fails; the record is then left half-read and must be discarded.
    bool LoadFile(const std::string& path);
};
