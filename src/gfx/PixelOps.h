#pragma once

#include <cstdint>

// Arithmetic on premultiplied 0xAARRGGBB pixels, two 8-bit channels per 32-bit lane.
namespace PixelOps {

// a x wa / 256 + b x (256 - wa) / 256 per channel, wa in 0..256.
inline std::uint32_t Lerp(std::uint32_t a, std::uint32_t b, std::uint32_t wa) {
    const std::uint32_t wb = 256 - wa;
    const std::uint32_t rb = (((a & 0xFF00FFu) * wa + (b & 0xFF00FFu) * wb) >> 8) & 0xFF00FFu;
    const std::uint32_t ag = (((a >> 8) & 0xFF00FFu) * wa + ((b >> 8) & 0xFF00FFu) * wb) & 0xFF00FF00u;
    return rb | ag;
}

// x x a / 255 per channel, rounded; a in 0..255.
inline std::uint32_t ByteMul(std::uint32_t x, std::uint32_t a) {
    std::uint32_t rb = (x & 0xFF00FFu) * a;
    rb = ((rb + ((rb >> 8) & 0xFF00FFu) + 0x800080u) >> 8) & 0xFF00FFu;
    std::uint32_t ag = ((x >> 8) & 0xFF00FFu) * a;
    ag = (ag + ((ag >> 8) & 0xFF00FFu) + 0x800080u) & 0xFF00FF00u;
    return rb | ag;
}

// Source-over of a premultiplied source onto a premultiplied (or opaque) destination.
inline std::uint32_t Over(std::uint32_t src, std::uint32_t dst) {
    const std::uint32_t alpha = src >> 24;
    if (alpha == 255)
        return src;
    if (alpha == 0)
        return dst;
    return src + ByteMul(dst, 255 - alpha);
}

}  // namespace PixelOps
