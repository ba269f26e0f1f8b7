#include "render/I420.h"

#include "gfx/CBitmap.h"

std::size_t I420Size(int width, int height) {
    const std::size_t luma = std::size_t(width) * std::size_t(height);
    return luma + 2 * std::size_t(width / 2) * std::size_t(height / 2);
}

namespace {

inline int Red(std::uint32_t p) { return int(p >> 16 & 0xFF); }
inline int Green(std::uint32_t p) { return int(p >> 8 & 0xFF); }
inline int Blue(std::uint32_t p) { return int(p & 0xFF); }

}  // namespace

namespace {

// Y of one row. Every product and the sum stay below 65536, so 16-bit lanes hold them and the loop
// vectorises.
void LumaRow(const std::uint32_t* __restrict row, int width, std::uint8_t* __restrict out) {
    for (int x = 0; x < width; ++x) {
        const std::uint32_t p = row[x];
        const std::uint16_t r = std::uint16_t(p >> 16 & 0xFF), g = std::uint16_t(p >> 8 & 0xFF);
        const std::uint16_t b = std::uint16_t(p & 0xFF);
        const std::uint16_t sum = std::uint16_t(std::uint16_t(66 * r) + std::uint16_t(129 * g) + std::uint16_t(25 * b));
        out[x] = std::uint8_t((sum >> 8) + 16);
    }
}

}  // namespace

void ConvertToI420(const CBitmap& frame, std::uint8_t* out) {
    const int width = frame.Width(), height = frame.Height();
    const int halfWidth = width / 2, halfHeight = height / 2;
    std::uint8_t* lumaPlane = out;
    std::uint8_t* cbPlane = out + std::size_t(width) * std::size_t(height);
    std::uint8_t* crPlane = cbPlane + std::size_t(halfWidth) * std::size_t(halfHeight);
    for (int y = 0; y < height; ++y)
        LumaRow(frame.Row(y), width, lumaPlane + std::size_t(y) * std::size_t(width));
    for (int j = 0; j < halfHeight; ++j) {
        const std::uint32_t* top = frame.Row(2 * j);
        const std::uint32_t* bottom = frame.Row(2 * j + 1);
        std::uint8_t* cb = cbPlane + std::size_t(j) * std::size_t(halfWidth);
        std::uint8_t* cr = crPlane + std::size_t(j) * std::size_t(halfWidth);
        for (int i = 0; i < halfWidth; ++i) {
            const std::uint32_t p0 = top[2 * i], p1 = top[2 * i + 1], p2 = bottom[2 * i], p3 = bottom[2 * i + 1];
            const int r = Red(p0) + Red(p1) + Red(p2) + Red(p3);
            const int g = Green(p0) + Green(p1) + Green(p2) + Green(p3);
            const int b = Blue(p0) + Blue(p1) + Blue(p2) + Blue(p3);
            // >> of a negative sum rounds toward minus infinity, as the formulas want.
            cb[i] = std::uint8_t(((112 * b - 74 * g - 38 * r) >> 10) + 128);
            cr[i] = std::uint8_t(((112 * r - 94 * g - 18 * b) >> 10) + 128);
        }
    }
}
