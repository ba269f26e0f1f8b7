#pragma once

#include <cstdint>
#include <span>
#include <string>

// A look at a HEIF/AVIF file's boxes before libheif parses it. libheif sizes buffers from the
// file's own numbers (item extents, image sizes) before it checks them against the file, so a
// damaged file can make it ask for gigabytes. Refused here: a box larger than what holds it, an
// item extent beyond the end of the file, an image or a grid's or overlay's canvas above the pixel
// limit.
class CHeifBoxCheck {
public:
    static bool Sound(std::span<const std::uint8_t> file, std::string& error);
};
