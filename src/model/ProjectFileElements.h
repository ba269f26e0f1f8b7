/*
 * Holds the element names the project file reader and writer look up, as string_view constants
 * grouped by level.
 */
#pragma once

#include <array>
#include <string_view>

// Element names of the project file, in the order they stand at each level. Five names contain a
// space, which the document class keeps.
namespace ProjectFileElements {

using namespace std::string_view_literals;

inline constexpr auto kRoot = "briodvd"sv;
inline constexpr std::array kRootChildren{"Preference File"sv, "Working Path"sv, "Temp Path"sv, "OutPut Path"sv,
                                          "brioslideshows"sv, "brioMenu"sv};
inline constexpr std::array kSlideshows{"slideshow"sv};
inline constexpr std::array kSlideshowChildren{"name"sv, "cover index"sv, "audio"sv, "pic"sv};
inline constexpr std::array kAudioChildren{"originalFileName"sv};
inline constexpr std::array kPictureChildren{"strOriginalFile"sv, "m_strTempFile"sv, "BRIO_SETTING"sv, "General"sv};
// The reader looks these names up by exact string, so each spelling must stay as the file has it.
inline constexpr std::array kSettingChildren{"IS_NTSC"sv, "WOKRING_PATH"sv, "TEMP_PATH"sv, "OUTPUT_PATH"sv,
                                             "BRIO_EFFECT"sv};
inline constexpr std::array kEffectChildren{"SINGLE_EFFECT_TIME"sv, "SINGLE_EFFECT_ID"sv, "SINGLE_EFFECT_INIT_TYPE"sv,
                                            "TRANSITIO_EFFECT_TIME"sv};
// Indexed in step with the four picture fields the reader and writer list, so its order must match
// theirs.
inline constexpr std::array kAdjustments{"BrightnessPos"sv, "ContrastPos"sv, "SharpenTimes"sv, "SoftenTimes"sv};
// The reader takes entries 1 to 4 as the box and entries 6 to 9 as the font numbers by position.
// Inserting a name here therefore shifts those spans.
inline constexpr std::array kTextChildren{"TextContent"sv, "x"sv, "y"sv, "cx"sv, "cy"sv, "FontName"sv,
                                          "FontHeight"sv, "FontColor"sv, "FontItalic"sv, "FontWeight"sv,
                                          "FontOutline"sv};
// The entries after ImageName are read in order as x, y, cx and cy.
inline constexpr std::array kImageChildren{"ImageName"sv, "x"sv, "y"sv, "cx"sv, "cy"sv};
// Read in order into the crop's left, top, right and bottom.
inline constexpr std::array kCropChildren{"upleft.x"sv, "upleft.y"sv, "downright.x"sv, "downright.y"sv};

}  // namespace ProjectFileElements
