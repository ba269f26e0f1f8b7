#include "render/CStripImage.h"

#include <algorithm>
#include <cmath>

#include "gfx/PixelOps.h"
#include "gfx/WideLanes.h"

namespace {

// How much of pixel p (0..256) lies between start and end.
std::uint32_t Coverage(int p, float start, float end) {
    const float covered = std::min(float(p + 1), end) - std::max(float(p), start);
    if (!(covered > 0))
        return 0;
    return covered >= 1 ? 256 : std::uint32_t(covered * 256.0f + 0.5f);
}

// A position along `samples` pixels in 1/256 pixel, the ends repeating the edge pixels.
int Fixed(float position, int samples) {
    const float limit = float(samples - 1);
    const float clamped = position > 0 ? (position < limit ? position : limit) : 0.0f;
    return int(clamped * 256.0f + 0.5f);
}

// Strip samples at p x step + offset for target pixels 0..count - 1, all of which lie at least one
// pixel inside the strip, so no sample needs clamping and the loop vectorises.
VISTAMO_WIDE_LANES void SampleRun(const std::uint32_t* __restrict in, int from, int count, float step, float offset,
                                  std::uint32_t* __restrict out) {
    for (int i = 0; i < count; ++i) {
        const int fixed = int((float(from + i) * step + offset) * 256.0f + 0.5f);
        const int index = fixed >> 8;
        out[i] = PixelOps::Lerp(in[index + 1], in[index], std::uint32_t(fixed & 255));
    }
}

// Two opaque strips blended with one weight (0..256) replace the target's pixels; channel by channel
// in 16 bits, where every sum fits.
VISTAMO_WIDE_LANES void BlendRun(const std::uint32_t* __restrict first, const std::uint32_t* __restrict second,
                                 int count, std::uint32_t weight, std::uint32_t* __restrict out) {
    const auto* a = reinterpret_cast<const std::uint8_t*>(first);
    const auto* b = reinterpret_cast<const std::uint8_t*>(second);
    auto* target = reinterpret_cast<std::uint8_t*>(out);
    const auto wa = std::uint16_t(weight), wb = std::uint16_t(256 - weight);
    for (int i = 0; i < 4 * count; ++i)
        target[i] = std::uint8_t(std::uint16_t(a[i] * wa + b[i] * wb) >> 8);
}

// Two strips blended with one weight, scaled by the box's coverage (0..256), over the target's
// pixels. Premultiplied pixels make a transparent one add nothing and an opaque one replace, so
// source-over needs no branch here.
VISTAMO_WIDE_LANES void OverRun(const std::uint32_t* __restrict first, const std::uint32_t* __restrict second,
                                int count, std::uint32_t weight, std::uint32_t coverage,
                                std::uint32_t* __restrict out) {
    for (int i = 0; i < count; ++i) {
        const std::uint32_t pixel = PixelOps::Lerp(PixelOps::Lerp(first[i], second[i], weight), 0, coverage);
        out[i] = pixel + PixelOps::ByteMul(out[i], 255 - (pixel >> 24));
    }
}

}  // namespace

CPictureStrips::CPictureStrips(const CBitmap& source, StripCut cut) : picture(source) {
    const int w = picture.Width(), h = picture.Height();
    count = cut == StripCut::Columns ? w : h;
    length = cut == StripCut::Columns ? h : w;
    pixels.resize(std::size_t(count) * std::size_t(length));
    if (cut == StripCut::Rows) {
        for (int y = 0; y < h; ++y)
            std::copy_n(picture.Row(y), w, pixels.data() + std::size_t(y) * std::size_t(w));
        return;
    }
    // Transposed in blocks that stay in the cache.
    constexpr int kBlock = 16;
    for (int y0 = 0; y0 < h; y0 += kBlock) {
        const int y1 = std::min(h, y0 + kBlock);
        for (int x0 = 0; x0 < w; x0 += kBlock) {
            const int x1 = std::min(w, x0 + kBlock);
            for (int y = y0; y < y1; ++y) {
                const std::uint32_t* in = picture.Row(y);
                for (int x = x0; x < x1; ++x)
                    pixels[std::size_t(x) * std::size_t(h) + std::size_t(y)] = in[x];
            }
        }
    }
}

CStripImage::CStripImage(int imageWidth, int imageHeight, StripCut stripCut, std::uint32_t clearPixel)
    : width(std::max(0, imageWidth)),
      height(std::max(0, imageHeight)),
      along(stripCut == StripCut::Columns ? height : width),
      cut(stripCut),
      clear(clearPixel),
      placed(std::size_t(stripCut == StripCut::Columns ? width : height)),
      made(std::size_t(width) * std::size_t(std::max(height, 2))) {}

void CStripImage::SetStrip(int j, const CPictureStrips& strips, float start, float length) {
    Slot& slot = placed[std::size_t(j)];
    const CBitmap& picture = strips.Picture();
    if (picture.Width() != width || picture.Height() != height || strips.Length() != along || !(length > 0)) {
        slot = Slot{};
        return;
    }
    slot.strips = &strips;
    slot.start = start;
    slot.end = start + length;
    slot.scale = float(along) / length;
    slot.identity = start == 0 && length == float(along);
}

void CStripImage::SetTrapezoid(const CPictureStrips& strips, float inset, bool longEdgeFirst) {
    const int n = StripCount();
    for (int j = 0; j < n; ++j) {
        const float ends = float(longEdgeFirst ? j : n - j) * inset;
        SetStrip(j, strips, ends, float(along) - 2 * ends);
    }
}

void CStripImage::MakeStrip(int j, int from, int to, double start, double size, std::uint32_t* out) const {
    const Slot& slot = placed[std::size_t(j)];
    if (!slot.strips) {
        std::fill_n(out, to - from, clear);
        return;
    }
    const std::uint32_t* in = slot.strips->Strip(j);
    // Target pixel p samples the strip at p x step + offset; the slot covers low..high.
    const double perTarget = along / size;
    const auto step = float(perTarget * slot.scale);
    const auto offset = float(((0.5 - start) * perTarget - slot.start) * slot.scale - 0.5);
    const auto low = float(start + slot.start / perTarget), high = float(start + slot.end / perTarget);
    const int inside0 = std::clamp(int(std::ceil(low)), from, to);
    const int inside1 = std::clamp(int(std::floor(high)), inside0, to);
    const int last = along - 1;
    auto sample = [&](int p) {
        const int fixed = Fixed(float(p) * step + offset, along);
        const int index = std::min(fixed >> 8, last);
        return PixelOps::Lerp(in[std::min(index + 1, last)], in[index], std::uint32_t(fixed & 255));
    };
    auto edge = [&](int p) {
        const std::uint32_t covered = Coverage(p, low, high);
        return covered == 0 ? clear : PixelOps::Lerp(sample(p), clear, covered);
    };
    // Within safe0..safe1 - 1 both samples lie inside the strip, so they need no clamping.
    const double reach0 = std::ceil(-offset / double(step)) + 1, reach1 = std::floor((last - offset) / double(step)) - 1;
    const int safe0 = int(std::clamp(reach0, double(inside0), double(inside1)));
    const int safe1 = int(std::clamp(reach1, double(safe0), double(inside1)));
    // Pixels wholly outside the slot are the clear colour.
    const int outside0 = std::clamp(int(std::floor(low)), from, inside0);
    const int outside1 = std::clamp(int(std::ceil(high)), inside1, to);
    out -= from;
    std::fill(out + from, out + outside0, clear);
    for (int p = outside0; p < inside0; ++p)
        out[p] = edge(p);
    for (int p = inside0; p < safe0; ++p)
        out[p] = sample(p);
    SampleRun(in, safe0, safe1 - safe0, step, offset, out + safe0);
    for (int p = safe1; p < inside1; ++p)
        out[p] = sample(p);
    for (int p = inside1; p < outside1; ++p)
        out[p] = edge(p);
    std::fill(out + outside1, out + to, clear);
}

void CStripImage::Taps(int from, int to, double start, double size) {
    const int strips = StripCount();
    const double per = strips / size;
    const int last = strips - 1;
    taps.clear();
    needed.clear();
    for (int p = from; p < to; ++p) {
        const int fixed = Fixed(float((p + 0.5 - start) * per - 0.5), strips);
        const int index = std::min(fixed >> 8, last);
        const std::uint32_t weight = 256 - std::uint32_t(fixed & 255);
        // A whole weight on the first strip leaves the second unread.
        const int next = weight == 256 ? index : std::min(index + 1, last);
        taps.push_back({index, next, weight, Coverage(p, float(start), float(start + size))});
        for (const int j : {index, next})
            if (needed.empty() || j > needed.back())
                needed.push_back(j);
    }
}

bool CStripImage::Opaque() const {
    if (clear >> 24 != 255)
        return false;
    return std::all_of(placed.begin(), placed.end(), [](const Slot& slot) {
        return !slot.strips || slot.strips->Picture().PixelFormat() == CBitmap::RGB24;
    });
}

void CStripImage::DrawInto(CBitmap& target, const QRectF& box) {
    const double bx = box.x(), by = box.y(), bw = box.width(), bh = box.height();
    if (!(bw > 0) || !(bh > 0) || width <= 0 || height <= 0)
        return;
    const int x0 = std::max(0, int(std::floor(bx))), x1 = std::min(target.Width(), int(std::ceil(bx + bw)));
    const int y0 = std::max(0, int(std::floor(by))), y1 = std::min(target.Height(), int(std::ceil(by + bh)));
    if (x0 >= x1 || y0 >= y1)
        return;
    // Opaque pixels that cover a target pixel whole replace it.
    const bool opaque = Opaque();

    if (cut == StripCut::Columns) {
        // Strip j holds target rows y0..y1 - 1 at j x height.
        Taps(x0, x1, bx, bw);
        const auto rows = std::size_t(height);
        for (const int j : needed)
            MakeStrip(j, y0, y1, by, bh, made.data() + std::size_t(j) * rows);
        // In bands of target columns, so that the cache lines of the strips a band reads stay in
        // the first-level cache from one row to the next.
        constexpr std::size_t kBand = 64;
        for (std::size_t band = 0; band < taps.size(); band += kBand) {
            const std::size_t bandEnd = std::min(taps.size(), band + kBand);
            for (int y = y0; y < y1; ++y) {
                const std::uint32_t* strips = made.data() + (y - y0);
                std::uint32_t* out = target.Row(y) + x0;
                for (std::size_t i = band; i < bandEnd; ++i) {
                    const Tap& tap = taps[i];
                    const std::uint32_t first = strips[std::size_t(tap.index) * rows];
                    std::uint32_t pixel = tap.weight == 256
                                              ? first
                                              : PixelOps::Lerp(first, strips[std::size_t(tap.next) * rows], tap.weight);
                    if (tap.coverage < 256)
                        pixel = PixelOps::Over(PixelOps::Lerp(pixel, 0, tap.coverage), out[i]);
                    else if (!opaque)
                        pixel = PixelOps::Over(pixel, out[i]);
                    out[i] = pixel;
                }
            }
        }
        return;
    }
    // Each target row blends its two strips, made for columns x0..x1 - 1 as the row needs them and
    // kept while the next rows still read them.
    Taps(y0, y1, by, bh);
    const int count = x1 - x0;
    std::uint32_t* buffers[2] = {made.data(), made.data() + width};
    int held[2] = {-1, -1};
    auto strip = [&](int j, int keep) -> const std::uint32_t* {
        for (int b = 0; b < 2; ++b)
            if (held[b] == j)
                return buffers[b];
        const int b = held[0] == keep ? 1 : 0;
        MakeStrip(j, x0, x1, bx, bw, buffers[b]);
        held[b] = j;
        return buffers[b];
    };
    for (int y = y0; y < y1; ++y) {
        const Tap& tap = taps[std::size_t(y - y0)];
        const std::uint32_t* first = strip(tap.index, tap.next);
        const std::uint32_t* second = strip(tap.next, tap.index);
        std::uint32_t* out = target.Row(y) + x0;
        if (opaque && tap.coverage == 256) {
            if (tap.weight == 256)
                std::copy_n(first, count, out);
            else
                BlendRun(first, second, count, tap.weight, out);
        } else {
            OverRun(first, second, count, tap.weight, tap.coverage, out);
        }
    }
}

void CStripImage::WriteTo(CBitmap& target) {
    if (target.Width() != width || target.Height() != height)
        return;
    if (cut == StripCut::Rows) {
        for (int y = 0; y < height; ++y)
            MakeStrip(y, 0, width, 0, width, target.Row(y));
        return;
    }
    // Whole columns come straight from their pictures.
    const auto rows = std::size_t(height);
    for (int x = 0; x < width; ++x)
        if (!placed[std::size_t(x)].identity)
            MakeStrip(x, 0, height, 0, height, made.data() + std::size_t(x) * rows);
    for (int y = 0; y < height; ++y) {
        std::uint32_t* out = target.Row(y);
        const CPictureStrips* rowOf = nullptr;
        const std::uint32_t* row = nullptr;
        for (int x = 0; x < width; ++x) {
            const Slot& slot = placed[std::size_t(x)];
            if (!slot.identity) {
                out[x] = made[std::size_t(x) * rows + std::size_t(y)];
                continue;
            }
            if (slot.strips != rowOf) {
                rowOf = slot.strips;
                row = rowOf->Picture().Row(y);
            }
            out[x] = row[x];
        }
    }
}
