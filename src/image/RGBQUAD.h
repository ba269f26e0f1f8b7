#pragma once

#include <cstdint>

// One colour as the window system stores it in palettes: blue, green, red, reserved (alpha where used).
struct RGBQUAD {
    std::uint8_t rgbBlue = 0;
    std::uint8_t rgbGreen = 0;
    std::uint8_t rgbRed = 0;
    std::uint8_t rgbReserved = 0;
};
