#pragma once

#include <span>
#include <string_view>

// One frame size that a profile's size text can name.
struct FRAME_SIZE {
    int id;
    int width;
    int height;
    std::string_view name;
};

// The classic rows come first and keep their ids, so older profiles look up exactly as before;
// rows for today's screens follow them.
inline constexpr int kClassicFrameSizeCount = 23;

std::span<const FRAME_SIZE> FrameSizes();

// The first row whose name equals the text exactly; nullptr when there is none. "320x240" is
// listed twice and always finds the earlier row.
const FRAME_SIZE* FindFrameSize(std::string_view name);
