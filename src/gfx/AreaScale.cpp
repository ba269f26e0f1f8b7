/*
 * Shrinks a picture by separable area averaging. Spans gives, for each target column and each
 * target row, the first source pixel covered and each covered pixel's share. AreaScale reads each
 * source row once into premultiplied floats, narrows it through the column spans, and adds it,
 * weighted by the row spans, into the target row or rows that cover it. Each finished row is
 * rounded into an opaque bitmap.
 */
#include "gfx/AreaScale.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// The source pixels a target pixel covers along one axis, with their shares.
struct Span {
    int first;
    std::vector<float> weights;
};

// Weights are share / scale, so each span sums to 1. Example: 5 source pixels onto 2 gives a scale
// of 2.5; target 0 covers pixels 0..2 with 0.4, 0.4 and 0.2, and target 1 covers pixels 2..4 with
// 0.2, 0.4 and 0.4.
std::vector<Span> Spans(int sourceSize, int targetSize) {
    const double scale = double(sourceSize) / targetSize;
    std::vector<Span> spans(targetSize);
    for (int t = 0; t < targetSize; ++t) {
        const double begin = t * scale, end = std::min(double(sourceSize), (t + 1) * scale);
        const int first = int(std::floor(begin));
        const int last = std::min(sourceSize - 1, int(std::ceil(end)) - 1);
        spans[t].first = first;
        for (int s = first; s <= last; ++s) {
            const double share = std::min(end, s + 1.0) - std::max(begin, double(s));
            spans[t].weights.push_back(float(share / scale));
        }
    }
    return spans;
}

// One source row as premultiplied red, green, blue floats.
void ReadRow(const CPixelBuffer& source, int y, std::vector<float>& rgb) {
    // rgb must hold width x 3 floats. RGB24 rows are copied byte for byte; other rows are read as
    // 4 bytes per pixel in blue, green, red, alpha order and premultiplied by alpha.
    const std::uint8_t* row = source.Row(y);
    const int width = source.Width();
    if (source.Format() == CPixelBuffer::RGB24) {
        for (int x = 0; x < width * 3; ++x)
            rgb[x] = row[x];
        return;
    }
    for (int x = 0; x < width; ++x) {
        const float alpha = row[4 * x + 3] / 255.0f;
        rgb[3 * x] = row[4 * x + 2] * alpha;
        rgb[3 * x + 1] = row[4 * x + 1] * alpha;
        rgb[3 * x + 2] = row[4 * x] * alpha;
    }
}

}  // namespace

CBitmap AreaScale(const CPixelBuffer& source, int width, int height) {
    CBitmap result(width, height, CBitmap::RGB24);
    // An empty source or a null result returns the constructor's opaque black bitmap.
    if (source.Empty() || result.IsNull())
        return result;
    const std::vector<Span> columns = Spans(source.Width(), width);
    const std::vector<Span> rows = Spans(source.Height(), height);
    std::vector<float> sourceRow(std::size_t(source.Width()) * 3);
    std::vector<float> narrowed(std::size_t(width) * 3);
    std::vector<float> sum(std::size_t(width) * 3);
    // Each source row is narrowed once and added to the one or two target rows that cover it.
    int nextSourceRow = 0;
    // With each target side at most the source's, a source row is split between at most two target
    // rows: the last row of one span is the first of the next. carried collects that shared row's
    // part for the next target row, and the swap at the top of each target row starts the sum from
    // it. Example, 5 onto 2: source row 2 is added with 0.2 to row 0 and carried with 0.2 into row
    // 1, where it is skipped.
    std::vector<float> carried(std::size_t(width) * 3, 0.0f);
    for (int ty = 0; ty < height; ++ty) {
        std::swap(sum, carried);
        std::fill(carried.begin(), carried.end(), 0.0f);
        const Span& span = rows[ty];
        for (int i = 0; i < int(span.weights.size()); ++i) {
            const int sy = span.first + i;
            const bool shared = ty + 1 < height && rows[ty + 1].first == sy;
            if (sy < nextSourceRow)
                continue;  // already added while the previous target row was made
            ReadRow(source, sy, sourceRow);
            for (int tx = 0; tx < width; ++tx) {
                const Span& column = columns[tx];
                float r = 0, g = 0, b = 0;
                for (int j = 0; j < int(column.weights.size()); ++j) {
                    const float* pixel = &sourceRow[std::size_t(column.first + j) * 3];
                    r += pixel[0] * column.weights[j];
                    g += pixel[1] * column.weights[j];
                    b += pixel[2] * column.weights[j];
                }
                narrowed[3 * tx] = r;
                narrowed[3 * tx + 1] = g;
                narrowed[3 * tx + 2] = b;
            }
            const float weight = span.weights[i];
            for (int x = 0; x < width * 3; ++x)
                sum[x] += narrowed[x] * weight;
            if (shared) {
                const float nextWeight = rows[ty + 1].weights[0];
                for (int x = 0; x < width * 3; ++x)
                    carried[x] += narrowed[x] * nextWeight;
            }
            nextSourceRow = sy + 1;
        }
        std::uint32_t* out = result.Row(ty);
        for (int tx = 0; tx < width; ++tx) {
            // The sums are premultiplied values on a 0..255 scale, rounded and clamped before
            // being packed as 0xFFRRGGBB.
            auto channel = [&](int c) { return std::uint32_t(std::clamp(std::lround(sum[3 * tx + c]), 0L, 255L)); };
            out[tx] = 0xFF000000u | channel(0) << 16 | channel(1) << 8 | channel(2);
        }
    }
    return result;
}
