#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "image/CPixelBuffer.h"

// Reading and writing through Qt's image handlers, for the formats Qt already knows well.
class CQtImageIO {
public:
    static bool Decode(std::span<const std::uint8_t> data, const char* qtFormat, const char* name, CPixelBuffer& out,
                       std::string& error);
    static bool Encode(const CPixelBuffer& picture, const char* qtFormat, const char* name, int quality,
                       std::vector<std::uint8_t>& out, std::string& error);
};
