#include "render/I420.h"

#include <algorithm>

#include "gfx/CBitmap.h"
#include "gfx/WideLanes.h"

std::size_t I420Size(int width, int height) {
    const std::size_t luma = std::size_t(width) * std::size_t(height);
    return luma + 2 * std::size_t(width / 2) * std::size_t(height / 2);
}

namespace {

inline int Red(std::uint32_t p) { return int(p >> 16 & 0xFF); }
inline int Green(std::uint32_t p) { return int(p >> 8 & 0xFF); }
inline int Blue(std::uint32_t p) { return int(p & 0xFF); }

// Y of one row. Every product and the sum stay below 65536, so 16-bit lanes hold them and the loop
// vectorises.
VISTAMO_WIDE_LANES void LumaRow(const std::uint32_t* __restrict row, int width, std::uint8_t* __restrict out) {
    for (int x = 0; x < width; ++x) {
        const std::uint32_t p = row[x];
        const std::uint16_t r = std::uint16_t(p >> 16 & 0xFF), g = std::uint16_t(p >> 8 & 0xFF);
        const std::uint16_t b = std::uint16_t(p & 0xFF);
        const std::uint16_t sum = std::uint16_t(std::uint16_t(66 * r) + std::uint16_t(129 * g) + std::uint16_t(25 * b));
        out[x] = std::uint8_t((sum >> 8) + 16);
    }
}

// One row of Cb and Cr from two rows of pixels. The channel sums of each 2 x 2 block are gathered
// first, in plain arrays, so that the arithmetic loop vectorises.
VISTAMO_WIDE_LANES void ChromaRow(const std::uint32_t* __restrict top, const std::uint32_t* __restrict bottom, int halfWidth,
               std::uint8_t* __restrict cb, std::uint8_t* __restrict cr) {
    constexpr int kChunk = 64;
    std::int32_t r[kChunk], g[kChunk], b[kChunk];
    for (int i0 = 0; i0 < halfWidth; i0 += kChunk) {
        const int count = std::min(kChunk, halfWidth - i0);
        for (int i = 0; i < count; ++i) {
            const std::uint32_t p0 = top[2 * (i0 + i)], p1 = top[2 * (i0 + i) + 1];
            const std::uint32_t p2 = bottom[2 * (i0 + i)], p3 = bottom[2 * (i0 + i) + 1];
            r[i] = Red(p0) + Red(p1) + Red(p2) + Red(p3);
            g[i] = Green(p0) + Green(p1) + Green(p2) + Green(p3);
            b[i] = Blue(p0) + Blue(p1) + Blue(p2) + Blue(p3);
        }
        for (int i = 0; i < count; ++i) {
            // >> of a negative sum rounds toward minus infinity, as the formulas want.
            cb[i0 + i] = std::uint8_t(((112 * b[i] - 74 * g[i] - 38 * r[i]) >> 10) + 128);
            cr[i0 + i] = std::uint8_t(((112 * r[i] - 94 * g[i] - 18 * b[i]) >> 10) + 128);
        }
    }
}

}  // namespace

// Row pair by row pair, so that every pixel is read from memory once for both of its planes.
void ConvertToI420(const CBitmap& frame, std::uint8_t* out) {
    const int width = frame.Width(), height = frame.Height();
    const int halfWidth = width / 2, halfHeight = height / 2;
    std::uint8_t* lumaPlane = out;
    std::uint8_t* cbPlane = out + std::size_t(width) * std::size_t(height);
    std::uint8_t* crPlane = cbPlane + std::size_t(halfWidth) * std::size_t(halfHeight);
    for (int y = 0; y < height; ++y) {
        LumaRow(frame.Row(y), width, lumaPlane + std::size_t(y) * std::size_t(width));
        if (y % 2 == 1 && y / 2 < halfHeight) {
            const std::size_t j = std::size_t(y / 2);
            ChromaRow(frame.Row(y - 1), frame.Row(y), halfWidth, cbPlane + j * std::size_t(halfWidth),
                      crPlane + j * std::size_t(halfWidth));
        }
    }
}
