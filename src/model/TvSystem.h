#pragma once

// The TV system of a picture selects the frame rate. The stored keys ("IS_NTSC", "isNtsc") hold
// 0 for NTSC.
enum TvSystem : int { TV_NTSC = 0, TV_PAL = 1 };

inline constexpr float kFrameRate[] = {29.97f, 25.0f};

// The frame rate of a stored value; anything but PAL counts as NTSC, so a damaged value never
// indexes outside the table.
constexpr float FrameRateOf(int tvSystem) {
    return kFrameRate[tvSystem == TV_PAL ? TV_PAL : TV_NTSC];
}
