#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "image/CPixelBuffer.h"

// Reads picture files for the renderer and the thumbnails: upright, top-down, and no larger than a
// request needs (JPEG at the smallest DCT scale that still covers it; a thumbnail request takes the
// embedded EXIF thumbnail when that covers it). Safe to use from several threads at once.
class CPictureLoader {
public:
    struct Request {
        // Upright size the result has to cover; 0 × 0 asks for the full picture.
        int coverWidth = 0;
        int coverHeight = 0;
        // Allows the embedded EXIF thumbnail (only with a cover size).
        bool thumbnail = false;
    };

    // False with an error text for a file that cannot be read; out is then unchanged.
    bool Load(const std::string& path, const Request& request, CPixelBuffer& out);
    // The same for a file already in memory.
    bool Decode(std::span<const std::uint8_t> bytes, const Request& request, CPixelBuffer& out);

    // Whether the file is a picture the loader reads, from its header where the format allows
    // (JPEG: format, size and orientation, without decoding a pixel); other formats are decoded
    // at the smallest size. Sets LastSourceWidth/Height.
    bool ReadHeader(const std::string& path);

    const std::string& LastError() const { return lastError; }
    // The format number of the last picture read.
    int LastFormat() const { return lastFormat; }
    // Whether the last picture came from an embedded thumbnail.
    bool UsedThumbnail() const { return usedThumbnail; }
    // The full upright size of the last picture read, however small the pixels handed back were.
    int LastSourceWidth() const { return sourceWidth; }
    int LastSourceHeight() const { return sourceHeight; }

private:
    bool DecodeBytes(std::span<const std::uint8_t> bytes, const Request& request, CPixelBuffer& out);
    bool DecodeExifThumbnail(std::span<const std::uint8_t> bytes, const Request& request, CPixelBuffer& out);

    std::string lastError;
    int lastFormat = 0;
    bool usedThumbnail = false;
    int sourceWidth = 0;
    int sourceHeight = 0;
};
