#include "gfx/AffineKernel.h"

#include <QImage>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <immintrin.h>

#include "gfx/PixelOps.h"

namespace {

constexpr int kShift = 16;
constexpr std::int64_t kOne = std::int64_t(1) << kShift;
constexpr std::int64_t kHalf = kOne / 2;
// Keeps positions inside the image within 32 bits.
constexpr int kLargestSource = 1 << 14;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

std::int64_t CeilDiv(std::int64_t a, std::int64_t b) {
    return -FloorDiv(-a, b);
}

// Columns [begin, end) of a row where start + x * step stays within [low, high].
struct Span {
    std::int64_t begin, end;

    Span Within(std::int64_t start, std::int64_t step, std::int64_t low, std::int64_t high) const {
        Span span = *this;
        if (step == 0) {
            if (start < low || start > high)
                span.end = span.begin;
            return span;
        }
        std::int64_t first, last;
        if (step > 0) {
            first = CeilDiv(low - start, step);
            last = FloorDiv(high - start, step);
        } else {
            first = CeilDiv(high - start, step);
            last = FloorDiv(low - start, step);
        }
        span.begin = std::max(span.begin, first);
        span.end = std::min(span.end, last + 1);
        return span;
    }
};

// A sample position in 16.16 source pixels, measured from the centre of pixel (0, 0).
struct Position {
    std::int32_t x, y;
};

// The bilinear sample with its four pixels clamped to the image.
std::uint32_t SampleClamped(const QImage& source, Position p) {
    const int w = source.width(), h = source.height();
    const int x0 = p.x >> kShift, y0 = p.y >> kShift;
    const int xa = std::clamp(x0, 0, w - 1), xb = std::clamp(x0 + 1, 0, w - 1);
    const auto* upper = reinterpret_cast<const std::uint32_t*>(source.constScanLine(std::clamp(y0, 0, h - 1)));
    const auto* lower = reinterpret_cast<const std::uint32_t*>(source.constScanLine(std::clamp(y0 + 1, 0, h - 1)));
    const std::uint32_t fx = std::uint32_t(p.x >> 8) & 0xFF, fy = std::uint32_t(p.y >> 8) & 0xFF;
    const std::uint32_t top = PixelOps::Lerp(upper[xb], upper[xa], fx);
    const std::uint32_t bottom = PixelOps::Lerp(lower[xb], lower[xa], fx);
    return PixelOps::Lerp(bottom, top, fy);
}

// The covered share of a unit-wide pixel between two lines at signed distances (inside positive)
// from its centre.
double Band(double toLow, double toHigh) {
    return std::max(0.0, std::clamp(0.5 + toLow, 0.0, 1.0) + std::clamp(0.5 + toHigh, 0.0, 1.0) - 1.0);
}

// How much of a target pixel the image covers, from the distances of the pixel's centre to the
// image's borders measured in target pixels. Exact for a pixel crossed by one border parallel to
// its sides, close for a turned one.
struct Coverage {
    // Target pixels per source pixel across the left and right borders, and across the others.
    double acrossX, acrossY;
    double width, height;

    // 0..255 for the sample position p.
    std::uint32_t At(Position p) const {
        const double u = double(std::int64_t(p.x) + kHalf) / double(kOne);
        const double v = double(std::int64_t(p.y) + kHalf) / double(kOne);
        const double share = Band(u * acrossX, (width - u) * acrossX) * Band(v * acrossY, (height - v) * acrossY);
        return std::uint32_t(std::lround(share * 255.0));
    }
};

// Pixels near the outline: the clamped sample laid over the pixel by the share the image covers.
void BlendEdge(const QImage& source, const Coverage& coverage, Position p, std::uint32_t& pixel) {
    const std::uint32_t share = coverage.At(p);
    if (share != 0)
        pixel = PixelOps::Over(PixelOps::ByteMul(SampleClamped(source, p), share), pixel);
}

// Samples whose four pixels all lie inside the image.
void SampleInner(const std::uint8_t* bits, std::ptrdiff_t stride, Position p, Position step, std::uint32_t* out,
                 int count) {
    for (int i = 0; i < count; ++i) {
        const auto* upper =
            reinterpret_cast<const std::uint32_t*>(bits + std::ptrdiff_t(p.y >> kShift) * stride) + (p.x >> kShift);
        const auto* lower = reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const std::uint8_t*>(upper) + stride);
        const std::uint32_t fx = std::uint32_t(p.x >> 8) & 0xFF, fy = std::uint32_t(p.y >> 8) & 0xFF;
        const std::uint32_t top = PixelOps::Lerp(upper[1], upper[0], fx);
        const std::uint32_t bottom = PixelOps::Lerp(lower[1], lower[0], fx);
        out[i] = PixelOps::Lerp(bottom, top, fy);
        p.x += step.x;
        p.y += step.y;
    }
}

// PixelOps::Lerp on eight pixels; the weights are 0..256 in both halves of every lane.
__attribute__((target("avx2"))) __m256i Lerp8(__m256i a, __m256i b, __m256i wa, __m256i wb) {
    const __m256i mask = _mm256_set1_epi32(0x00FF00FF);
    const __m256i rb = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_and_si256(a, mask), wa),
                                        _mm256_mullo_epi16(_mm256_and_si256(b, mask), wb));
    const __m256i ag = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_srli_epi16(a, 8), wa),
                                        _mm256_mullo_epi16(_mm256_srli_epi16(b, 8), wb));
    return _mm256_or_si256(_mm256_srli_epi16(rb, 8), _mm256_andnot_si256(mask, ag));
}

// The fraction (0..255) of every 16.16 lane, in both of its halves, and 256 minus it.
__attribute__((target("avx2"))) void Weights(__m256i position, __m256i& weight, __m256i& rest) {
    const __m256i fraction = _mm256_and_si256(_mm256_srli_epi32(position, 8), _mm256_set1_epi32(0xFF));
    weight = _mm256_or_si256(fraction, _mm256_slli_epi32(fraction, 16));
    rest = _mm256_sub_epi16(_mm256_set1_epi32(0x01000100), weight);
}

// Two horizontally adjacent pixels from each of four places, as [0 1 | 2 3] in 128-bit halves.
__attribute__((target("avx2"))) __m256i Pairs(const std::uint32_t* a, const std::uint32_t* b, const std::uint32_t* c,
                                              const std::uint32_t* d) {
    const __m128d low = _mm_loadh_pd(_mm_castsi128_pd(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(a))),
                                     reinterpret_cast<const double*>(b));
    const __m128d high = _mm_loadh_pd(_mm_castsi128_pd(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(c))),
                                      reinterpret_cast<const double*>(d));
    return _mm256_set_m128i(_mm_castpd_si128(high), _mm_castpd_si128(low));
}

// The even (left) and the odd (right) pixels of Pairs() results, in order.
__attribute__((target("avx2"))) __m256i Lefts(__m256i a, __m256i b) {
    return _mm256_castps_si256(
        _mm256_shuffle_ps(_mm256_castsi256_ps(a), _mm256_castsi256_ps(b), _MM_SHUFFLE(2, 0, 2, 0)));
}

__attribute__((target("avx2"))) __m256i Rights(__m256i a, __m256i b) {
    return _mm256_castps_si256(
        _mm256_shuffle_ps(_mm256_castsi256_ps(a), _mm256_castsi256_ps(b), _MM_SHUFFLE(3, 1, 3, 1)));
}

// SampleInner eight pixels at a time, with the same arithmetic.
__attribute__((target("avx2"))) void SampleInnerAvx2(const std::uint8_t* bits, std::ptrdiff_t stride, Position p,
                                                     Position step, std::uint32_t* out, int count) {
    const auto* base = reinterpret_cast<const std::uint32_t*>(bits);
    const std::ptrdiff_t rowPixels = stride / 4;
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    __m256i x = _mm256_add_epi32(_mm256_set1_epi32(p.x), _mm256_mullo_epi32(lanes, _mm256_set1_epi32(step.x)));
    __m256i y = _mm256_add_epi32(_mm256_set1_epi32(p.y), _mm256_mullo_epi32(lanes, _mm256_set1_epi32(step.y)));
    const __m256i stepX = _mm256_set1_epi32(step.x * 8), stepY = _mm256_set1_epi32(step.y * 8);
    const __m256i rowLength = _mm256_set1_epi32(std::int32_t(rowPixels));
    alignas(32) std::int32_t index[8];
    const int whole = count - count % 8;
    for (int i = 0; i < whole; i += 8) {
        const __m256i at = _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srai_epi32(y, kShift), rowLength),
                                            _mm256_srai_epi32(x, kShift));
        _mm256_store_si256(reinterpret_cast<__m256i*>(index), at);
        const std::uint32_t* q[8];
        for (int k = 0; k < 8; ++k)
            q[k] = base + index[k];
        // Pixels 0 1 4 5 and 2 3 6 7, so that picking every other lane restores the order.
        const __m256i upperA = Pairs(q[0], q[1], q[4], q[5]), upperB = Pairs(q[2], q[3], q[6], q[7]);
        const __m256i lowerA = Pairs(q[0] + rowPixels, q[1] + rowPixels, q[4] + rowPixels, q[5] + rowPixels);
        const __m256i lowerB = Pairs(q[2] + rowPixels, q[3] + rowPixels, q[6] + rowPixels, q[7] + rowPixels);
        __m256i wx, vx, wy, vy;
        Weights(x, wx, vx);
        Weights(y, wy, vy);
        const __m256i top = Lerp8(Rights(upperA, upperB), Lefts(upperA, upperB), wx, vx);
        const __m256i bottom = Lerp8(Rights(lowerA, lowerB), Lefts(lowerA, lowerB), wx, vx);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), Lerp8(bottom, top, wy, vy));
        x = _mm256_add_epi32(x, stepX);
        y = _mm256_add_epi32(y, stepY);
    }
    const Position rest{p.x + whole * step.x, p.y + whole * step.y};
    SampleInner(bits, stride, rest, step, out + whole, count - whole);
}

}  // namespace

bool DrawAffineOpaque(QImage& target, const QImage& source, const QTransform& imageToTarget) {
    bool invertible = false;
    const QTransform toSource = imageToTarget.inverted(&invertible);
    const int sw = source.width(), sh = source.height();
    if (!invertible || sw <= 0 || sh <= 0)
        return true;
    // Source pixels per target pixel across the borders; below the limit, eight steps of a row fit
    // the 32-bit lanes and every position within reach of the image fits 32 bits.
    constexpr double kLargestShrink = 2048.0;
    const double shrinkX = std::hypot(toSource.m11(), toSource.m21());
    const double shrinkY = std::hypot(toSource.m12(), toSource.m22());
    if (sw >= kLargestSource || sh >= kLargestSource || !(shrinkX < kLargestShrink) || !(shrinkY < kLargestShrink))
        return false;
    const int tw = target.width(), th = target.height();
    // Per target column, in fixed point.
    const Position step{std::int32_t(std::llround(toSource.m11() * double(kOne))),
                        std::int32_t(std::llround(toSource.m12() * double(kOne)))};
    const Coverage coverage{1.0 / shrinkX, 1.0 / shrinkY, double(sw), double(sh)};
    // A target pixel is touched while its centre maps less than half a target pixel outside the
    // image; the sample position is half a source pixel less than the centre.
    const std::int64_t reachX = std::int64_t(0.5 * shrinkX * double(kOne)) + 1;
    const std::int64_t reachY = std::int64_t(0.5 * shrinkY * double(kOne)) + 1;
    const std::int64_t lowX = -kHalf - reachX, highX = sw * kOne - kHalf + reachX;
    const std::int64_t lowY = -kHalf - reachY, highY = sh * kOne - kHalf + reachY;
    // It is covered in full, with all four samples inside the image, while its centre lies at least
    // half a target pixel and half a source pixel inside.
    const std::int64_t marginX = std::max(kHalf, reachX) + 1, marginY = std::max(kHalf, reachY) + 1;
    const std::int64_t innerLowX = marginX - kHalf, innerHighX = sw * kOne - kHalf - marginX;
    const std::int64_t innerLowY = marginY - kHalf, innerHighY = sh * kOne - kHalf - marginY;
    static const bool avx2 = __builtin_cpu_supports("avx2");
    const std::uint8_t* bits = source.constBits();
    const std::ptrdiff_t stride = source.bytesPerLine();
    for (int ty = 0; ty < th; ++ty) {
        // The sample position for the centre of column 0 of this row.
        const QPointF origin = toSource.map(QPointF(0.5, ty + 0.5));
        // Far enough off that no column of the row reaches the image, and out of fixed-point range.
        constexpr double kFarAway = 1e12;
        if (!(std::abs(origin.x()) < kFarAway && std::abs(origin.y()) < kFarAway))
            continue;
        const std::int64_t startX = std::llround((origin.x() - 0.5) * double(kOne));
        const std::int64_t startY = std::llround((origin.y() - 0.5) * double(kOne));
        const Span touched = Span{0, tw}.Within(startX, step.x, lowX, highX).Within(startY, step.y, lowY, highY);
        if (touched.begin >= touched.end)
            continue;
        Span inner =
            touched.Within(startX, step.x, innerLowX, innerHighX).Within(startY, step.y, innerLowY, innerHighY);
        if (inner.begin >= inner.end)
            inner = {touched.end, touched.end};
        auto* out = reinterpret_cast<std::uint32_t*>(target.scanLine(ty));
        auto at = [&](std::int64_t x) {
            return Position{std::int32_t(startX + x * step.x), std::int32_t(startY + x * step.y)};
        };
        for (std::int64_t x = touched.begin; x < inner.begin; ++x)
            BlendEdge(source, coverage, at(x), out[x]);
        if (avx2)
            SampleInnerAvx2(bits, stride, at(inner.begin), step, out + inner.begin, int(inner.end - inner.begin));
        else
            SampleInner(bits, stride, at(inner.begin), step, out + inner.begin, int(inner.end - inner.begin));
        for (std::int64_t x = inner.end; x < touched.end; ++x)
            BlendEdge(source, coverage, at(x), out[x]);
    }
    return true;
}
