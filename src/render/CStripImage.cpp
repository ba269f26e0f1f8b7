#include "render/CStripImage.h"

#include <algorithm>
#include <cmath>

#include "gfx/PixelOps.h"

namespace {

// The two samples around a position along n samples, and the weight (0..256) of the first; the
// ends repeat the edge samples.
struct Tap {
    int index;
    int next;
    std::uint32_t weight;
};

Tap TapAt(double position, int n) {
    if (!(position > 0))
        return {0, 0, 256};
    if (position >= double(n - 1))
        return {n - 1, n - 1, 256};
    const int index = int(position);
    const auto part = std::uint32_t(std::lround((position - index) * 256.0));
    if (part == 0)
        return {index, index, 256};
    if (part == 256)
        return {index + 1, index + 1, 256};
    return {index, index + 1, 256 - part};
}

// How much of pixel p (0..256) lies between start and end.
std::uint32_t Coverage(int p, double start, double end) {
    const double covered = std::min(double(p + 1), end) - std::max(double(p), start);
    if (!(covered > 0))
        return 0;
    if (covered >= 1)
        return 256;
    return std::uint32_t(std::lround(covered * 256.0));
}

std::uint32_t At(const std::uint8_t* bits, qsizetype step, int k) {
    return *reinterpret_cast<const std::uint32_t*>(bits + k * step);
}

std::uint32_t Sample(const std::uint8_t* bits, qsizetype step, const Tap& tap) {
    const std::uint32_t first = At(bits, step, tap.index);
    return tap.weight == 256 ? first : PixelOps::Lerp(first, At(bits, step, tap.next), tap.weight);
}

}  // namespace

CStripImage::CStripImage(int imageWidth, int imageHeight, Cut stripCut, std::uint32_t clearPixel)
    : width(imageWidth),
      height(imageHeight),
      cut(stripCut),
      clear(clearPixel),
      placed(std::size_t(std::max(0, stripCut == Cut::Columns ? imageWidth : imageHeight))),
      blended(std::size_t(std::max(0, imageWidth))) {
    for (CachedRow& row : cache)
        row.pixels.resize(std::size_t(std::max(0, imageWidth)));
}

void CStripImage::SetStrip(int j, const CBitmap& source, float start, float length) {
    Slot& slot = placed[std::size_t(j)];
    const int along = cut == Cut::Columns ? height : width;
    if (source.Width() != width || source.Height() != height || !(length > 0)) {
        slot = Slot{};
        return;
    }
    const QImage& image = source.Image();
    const qsizetype line = image.bytesPerLine();
    slot.bits = image.constBits() + (cut == Cut::Columns ? j * qsizetype(4) : j * line);
    slot.step = cut == Cut::Columns ? line : 4;
    slot.start = start;
    slot.end = start + length;
    slot.scale = float(along) / length;
    slot.identity = start == 0 && length == float(along);
}

void CStripImage::SetTrapezoid(const CBitmap& source, float inset, bool longEdgeFirst) {
    const int n = StripCount();
    const float along = float(cut == Cut::Columns ? height : width);
    for (int j = 0; j < n; ++j) {
        const float ends = float(longEdgeFirst ? j : n - j) * inset;
        SetStrip(j, source, ends, along - 2 * ends);
    }
}

void CStripImage::MakeRow(int y, int x0, int x1, std::uint32_t* out) const {
    if (cut == Cut::Columns)
        MakeColumnsRow(y, x0, x1, out);
    else
        MakeStripRow(y, x0, x1, out);
}

// Row y crosses every column strip: each pixel is a sample of its own column.
void CStripImage::MakeColumnsRow(int y, int x0, int x1, std::uint32_t* out) const {
    const double top = y, bottom = y + 1.0, centre = y + 0.5;
    for (int x = x0; x < x1; ++x) {
        const Slot& slot = placed[std::size_t(x)];
        if (slot.identity) {
            out[x] = At(slot.bits, slot.step, y);
            continue;
        }
        if (!slot.bits || slot.end <= top || slot.start >= bottom) {
            out[x] = clear;
            continue;
        }
        const std::uint32_t pixel =
            Sample(slot.bits, slot.step, TapAt((centre - slot.start) * slot.scale - 0.5, height));
        const std::uint32_t covered = Coverage(y, slot.start, slot.end);
        out[x] = covered == 256 ? pixel : PixelOps::Lerp(pixel, clear, covered);
    }
}

// Row y is row strip y: its pixels are samples along that one strip.
void CStripImage::MakeStripRow(int y, int x0, int x1, std::uint32_t* out) const {
    const Slot& slot = placed[std::size_t(y)];
    if (slot.identity) {
        std::copy_n(reinterpret_cast<const std::uint32_t*>(slot.bits) + x0, x1 - x0, out + x0);
        return;
    }
    if (!slot.bits) {
        std::fill(out + x0, out + x1, clear);
        return;
    }
    // Pixels wholly inside the slot need no coverage.
    const int inside0 = std::clamp(int(std::ceil(slot.start)), x0, x1);
    const int inside1 = std::clamp(int(std::floor(slot.end)), inside0, x1);
    auto sample = [&](int x) {
        return Sample(slot.bits, slot.step, TapAt((x + 0.5 - slot.start) * slot.scale - 0.5, width));
    };
    auto edge = [&](int x) {
        const std::uint32_t covered = Coverage(x, slot.start, slot.end);
        return covered == 0 ? clear : PixelOps::Lerp(sample(x), clear, covered);
    };
    for (int x = x0; x < inside0; ++x)
        out[x] = edge(x);
    for (int x = inside0; x < inside1; ++x)
        out[x] = sample(x);
    for (int x = inside1; x < x1; ++x)
        out[x] = edge(x);
}

const std::uint32_t* CStripImage::CachedRowOf(int y, int x0, int x1) {
    for (int i = 0; i < 2; ++i) {
        if (cache[std::size_t(i)].y == y) {
            lastUsed = i;
            return cache[std::size_t(i)].pixels.data();
        }
    }
    lastUsed = 1 - lastUsed;
    CachedRow& row = cache[std::size_t(lastUsed)];
    row.y = y;
    MakeRow(y, x0, x1, row.pixels.data());
    return row.pixels.data();
}

void CStripImage::DrawInto(CBitmap& target, const QRectF& box) {
    const double bx = box.x(), by = box.y(), bw = box.width(), bh = box.height();
    if (!(bw > 0) || !(bh > 0) || width <= 0 || height <= 0)
        return;
    const int x0 = std::max(0, int(std::floor(bx))), x1 = std::min(target.Width(), int(std::ceil(bx + bw)));
    const int y0 = std::max(0, int(std::floor(by))), y1 = std::min(target.Height(), int(std::ceil(by + bh)));
    if (x0 >= x1 || y0 >= y1)
        return;

    struct Column {
        Tap tap;
        std::uint32_t coverage;
    };
    std::vector<Column> columns(std::size_t(x1 - x0));
    const double perX = width / bw, perY = height / bh;
    int from = width, to = 0;  // the image's columns the box samples
    for (int x = x0; x < x1; ++x) {
        const Tap tap = TapAt((x + 0.5 - bx) * perX - 0.5, width);
        columns[std::size_t(x - x0)] = {tap, Coverage(x, bx, bx + bw)};
        from = std::min(from, tap.index);
        to = std::max(to, tap.next + 1);
    }

    for (CachedRow& row : cache)
        row.y = -1;
    for (int y = y0; y < y1; ++y) {
        const Tap tap = TapAt((y + 0.5 - by) * perY - 0.5, height);
        const std::uint32_t coverageY = Coverage(y, by, by + bh);
        const std::uint32_t* line = CachedRowOf(tap.index, from, to);
        if (tap.weight != 256) {
            const std::uint32_t* below = CachedRowOf(tap.next, from, to);
            for (int j = from; j < to; ++j)
                blended[std::size_t(j)] = PixelOps::Lerp(line[j], below[j], tap.weight);
            line = blended.data();
        }
        std::uint32_t* out = target.Row(y);
        for (int x = x0; x < x1; ++x) {
            const Column& column = columns[std::size_t(x - x0)];
            std::uint32_t pixel = column.tap.weight == 256
                                      ? line[column.tap.index]
                                      : PixelOps::Lerp(line[column.tap.index], line[column.tap.next], column.tap.weight);
            const std::uint32_t covered = (column.coverage * coverageY + 128) >> 8;
            if (covered < 256)
                pixel = PixelOps::Lerp(pixel, 0, covered);
            out[x] = PixelOps::Over(pixel, out[x]);
        }
    }
}

void CStripImage::WriteTo(CBitmap& target) {
    if (target.Width() != width || target.Height() != height)
        return;
    for (int y = 0; y < height; ++y)
        MakeRow(y, 0, width, target.Row(y));
}
