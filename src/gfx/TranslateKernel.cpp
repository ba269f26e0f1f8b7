#include "gfx/TranslateKernel.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdint>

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
        if (rowA && rowB) {
            const int shift = ox.whole;
            if (ox.fraction == 0) {
                for (int tx = inner0; tx < inner1; ++tx)
                    put(tx, PixelOps::Lerp(rowA[tx - shift], rowB[tx - shift], oy.fraction));
            } else {
                for (int tx = inner0; tx < inner1; ++tx) {
                    const std::uint32_t top = PixelOps::Lerp(rowA[tx - shift - 1], rowA[tx - shift], ox.fraction);
                    const std::uint32_t bottom = PixelOps::Lerp(rowB[tx - shift - 1], rowB[tx - shift], ox.fraction);
                    put(tx, PixelOps::Lerp(top, bottom, oy.fraction));
                }
            }
        } else {
            for (int tx = inner0; tx < inner1; ++tx)
                put(tx, sample(tx));
        }
        for (int tx = std::max(inner1, inner0); tx < x1; ++tx)
            put(tx, sample(tx));
    }
}
