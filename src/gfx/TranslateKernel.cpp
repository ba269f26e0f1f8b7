#include "gfx/TranslateKernel.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "gfx/PixelOps.h"

namespace {

// A whole-pixel offset and the weight (0..256, in 1/256 pixel) of the sample before it.
struct Offset {
    int whole;
    std::uint32_t fraction;
};

Offset Split(double position) {
    const double floorValue = std::floor(position);
    int fraction = int(std::lround((position - floorValue) * 256.0));
    int whole = int(floorValue);
    if (fraction == 256) {
        ++whole;
        fraction = 0;
    }
    return {whole, std::uint32_t(fraction)};
}

std::uint32_t Fetch(const std::uint32_t* row, int x, int width) {
    return row && x >= 0 && x < width ? row[x] : 0u;
}

// a x wa + b x wb with wa + wb = 256 fits 16 bits; keeping every step 16-bit lets the compiler use
// 16-bit SIMD multiplies.
inline std::uint8_t Mix(std::uint16_t a, std::uint16_t b, std::uint16_t wa, std::uint16_t wb) {
    const std::uint16_t sum = std::uint16_t(std::uint16_t(a * wa) + std::uint16_t(b * wb));
    return std::uint8_t(sum >> 8);
}

// Byte-wise bilinear rows of an opaque source. `a` and `b` point at the right-hand samples of the
// first pixel in the upper and the lower source row.
void SampleOpaqueRow(const std::uint8_t* __restrict a, const std::uint8_t* __restrict b, int bytes,
                     std::uint32_t fx, std::uint32_t fy, std::uint8_t* __restrict out) {
    const std::uint16_t wx = std::uint16_t(fx), vx = std::uint16_t(256 - fx);
    const std::uint16_t wy = std::uint16_t(fy), vy = std::uint16_t(256 - fy);
    if (fx == 0) {
        for (int i = 0; i < bytes; ++i)
            out[i] = Mix(a[i], b[i], wy, vy);
        return;
    }
    for (int i = 0; i < bytes; ++i)
        out[i] = Mix(Mix(a[i - 4], a[i], wx, vx), Mix(b[i - 4], b[i], wx, vx), wy, vy);
}

// An opaque source over anything at an opacity of alpha / 256: a lerp toward the target.
void BlendRow(const std::uint8_t* __restrict source, std::uint8_t* __restrict target, int bytes,
              std::uint32_t alpha) {
    const std::uint16_t ws = std::uint16_t(alpha), wt = std::uint16_t(256 - alpha);
    for (int i = 0; i < bytes; ++i)
        target[i] = Mix(source[i], target[i], ws, wt);
}

}  // namespace

void DrawTranslated(QImage& target, const QImage& source, double x, double y, int opacity) {
    const Offset ox = Split(x), oy = Split(y);
    const int sw = source.width(), sh = source.height();
    const int tw = target.width(), th = target.height();
    // Target pixel d takes fraction x source[d - whole - 1] + (256 - fraction) x source[d - whole].
    const int extraX = ox.fraction ? 1 : 0, extraY = oy.fraction ? 1 : 0;
    const int x0 = std::max(0, ox.whole), x1 = std::min(tw, ox.whole + sw + extraX);
    const int y0 = std::max(0, oy.whole), y1 = std::min(th, oy.whole + sh + extraY);
    if (x0 >= x1 || y0 >= y1 || opacity <= 0)
        return;
    const std::uint32_t alpha = std::uint32_t(std::min(opacity, 256));
    // Columns whose two samples both lie inside the source take the fast path.
    const int inner0 = std::max(x0, ox.whole + extraX), inner1 = std::min(x1, ox.whole + sw);
    const bool opaque = source.format() == QImage::Format_RGB32;
    std::vector<std::uint8_t> scratch;
    for (int ty = y0; ty < y1; ++ty) {
        const int sy = ty - oy.whole;
        // Without a vertical fraction the row before carries no weight: reading the row itself
        // keeps the fast path.
        const int syA = oy.fraction ? sy - 1 : sy;
        const auto* rowA = syA >= 0 && syA < sh ? reinterpret_cast<const std::uint32_t*>(source.constScanLine(syA))
                                                : nullptr;
        const auto* rowB = sy >= 0 && sy < sh ? reinterpret_cast<const std::uint32_t*>(source.constScanLine(sy))
                                              : nullptr;
        auto* out = reinterpret_cast<std::uint32_t*>(target.scanLine(ty));
        auto sample = [&](int tx) {
            const int sx = tx - ox.whole;
            const std::uint32_t top = PixelOps::Lerp(Fetch(rowA, sx - 1, sw), Fetch(rowA, sx, sw), ox.fraction);
            const std::uint32_t bottom = PixelOps::Lerp(Fetch(rowB, sx - 1, sw), Fetch(rowB, sx, sw), ox.fraction);
            return PixelOps::Lerp(top, bottom, oy.fraction);
        };
        auto put = [&](int tx, std::uint32_t pixel) {
            if (alpha < 256)
                pixel = PixelOps::Lerp(pixel, 0u, alpha);
            out[tx] = PixelOps::Over(pixel, out[tx]);
        };
        for (int tx = x0; tx < std::min(inner0, x1); ++tx)
            put(tx, sample(tx));
        if (rowA && rowB && opaque && inner0 < inner1) {
            const int count = inner1 - inner0;
            const auto* a = reinterpret_cast<const std::uint8_t*>(rowA + (inner0 - ox.whole));
            const auto* b = reinterpret_cast<const std::uint8_t*>(rowB + (inner0 - ox.whole));
            auto* target8 = reinterpret_cast<std::uint8_t*>(out + inner0);
            if (ox.fraction == 0 && oy.fraction == 0 && alpha == 256) {
                std::memcpy(target8, b, std::size_t(count) * 4);
            } else {
                // Sampling into a scratch row first keeps the stores away from the source rows'
                // cache sets, which costs less than the copy.
                scratch.resize(std::size_t(count) * 4);
                SampleOpaqueRow(a, b, count * 4, ox.fraction, oy.fraction, scratch.data());
                if (alpha == 256)
                    std::memcpy(target8, scratch.data(), scratch.size());
                else
                    BlendRow(scratch.data(), target8, count * 4, alpha);
            }
        } else {
            for (int tx = inner0; tx < inner1; ++tx)
                put(tx, sample(tx));
        }
        for (int tx = std::max(inner1, inner0); tx < x1; ++tx)
            put(tx, sample(tx));
    }
}
