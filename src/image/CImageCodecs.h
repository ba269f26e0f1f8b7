#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "image/CImageCodec.h"

// Every codec, in the order in which an unknown file is tried.
class CImageCodecs {
public:
    static const std::vector<const CImageCodec*>& All();
    // nullptr for a number no codec has.
    static const CImageCodec* Find(int format);
    // Tries the codec of `format` first (when it has one), then every codec in order. On failure the
    // error is that of the first attempt when a format was given, else "Decode: Unknown or wrong format";
    // reason, when given, gets the complaint of the first codec that recognised the content.
    static bool Decode(std::span<const std::uint8_t> data, int format, const CDecodeOptions& options,
                       CPixelBuffer& out, int& decodedFormat, std::string& error, std::string* reason = nullptr);
};
