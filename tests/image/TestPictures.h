#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "image/CPixelBuffer.h"
#include "image/CxImage.h"

// Generated pictures and comparisons shared by the image tests.
class TestPictures {
public:
    enum Kind { COLOUR, GREY, MONO };

    // Flat blocks of 8 × 6 pixels in a few distinct colours: exact for paletted formats, gentle on
    // lossy ones.
    static CPixelBuffer Blocks(int width, int height, Kind kind = COLOUR, bool withAlpha = false, int blockWidth = 8,
                               int blockHeight = 6);
    static CxImage ToImage(const CPixelBuffer& picture);
    // Mean absolute channel difference of two equally sized pictures (255 when the sizes differ).
    static double MeanDifference(const CPixelBuffer& a, const CPixelBuffer& b);
    static CPixelBuffer FromImage(const CxImage& image);
    // A JPEG with an EXIF block holding the orientation and, when given, an embedded thumbnail.
    static std::vector<std::uint8_t> JpegWithExif(const CPixelBuffer& picture, int orientation,
                                                  const std::vector<std::uint8_t>& thumbnail = {});
    // A photo-like picture for benchmarks: smooth gradients, some texture and sensor noise.
    static CPixelBuffer PhotoLike(int width, int height);
    // The camera's thumbnail of a picture: sampled down to 160 × 120, as a JPEG.
    static std::vector<std::uint8_t> CameraThumbnail(const CPixelBuffer& picture);
    static std::vector<std::uint8_t> Encode(int format, const CPixelBuffer& picture, int quality = 90);
    static std::string Bytes(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }
    // Every byte of a picture, for "nothing changed" checks.
    static std::vector<std::uint8_t> Snapshot(const CxImage& image);
    static void Ensure(bool condition, const char* what);
};
