#include "render/CPanelDrawer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "gfx/CBitmap.h"
#include "gfx/PixelOps.h"

namespace {

// Positions closer than this to a whole pixel count as whole: stepped geometry lands a hair off.
constexpr float kSnap = 1e-3f;

std::uint32_t Weight(float fraction) {
    return std::uint32_t(std::clamp(std::lround(fraction * 256.0f), 0L, 256L));
}

// The part of pixel [x, x + 1) inside [low, high), 0 to 256.
std::uint32_t Overlap(int x, float low, float high) {
    return Weight(std::min(float(x + 1), high) - std::max(float(x), low));
}

// (a x wa + b x wb) / 256 per byte, with wa + wb at most 256: written bytewise so that the compiler
// vectorises it.
void BlendBytes(const std::uint32_t* a, const std::uint32_t* b, const std::uint16_t* wa, const std::uint16_t* wb,
                std::uint32_t* out, std::size_t pixels) {
    const auto* x = reinterpret_cast<const std::uint8_t*>(a);
    const auto* y = reinterpret_cast<const std::uint8_t*>(b);
    auto* z = reinterpret_cast<std::uint8_t*>(out);
    for (std::size_t j = 0; j < pixels * 4; ++j)
        z[j] = std::uint8_t(std::uint16_t(x[j] * wa[j] + y[j] * wb[j]) >> 8);
}

// Sets the four byte weights of pixel i; the colour bytes take the shade, the alpha byte not.
void SetWeights(std::vector<std::uint16_t>& weights, std::size_t i, std::uint32_t weight, int shade) {
    const auto shaded = std::uint16_t((weight * std::uint32_t(shade) + 127) / 255);
    weights[i * 4] = weights[i * 4 + 1] = weights[i * 4 + 2] = shaded;
    weights[i * 4 + 3] = std::uint16_t(weight);
}

// An opaque pixel covering `cover` / 256 of a target pixel, source-over.
void Blend(std::uint32_t& target, std::uint32_t pixel, std::uint32_t cover) {
    if (cover >= 256)
        target = pixel;
    else if (cover > 0)
        target = PixelOps::Over(PixelOps::Lerp(pixel, 0u, cover), target);
}

}  // namespace

void CPanelDrawer::Draw(CBitmap& canvas, const CBitmap& source, int sourceX, int sourceWidth, const PanelPlace& place,
                        int shade) {
    if (source.IsNull() || canvas.IsNull() || sourceWidth <= 0 || std::abs(place.right - place.left) < 1e-6f)
        return;
    const float low = std::min(place.left, place.right), high = std::max(place.left, place.right);
    const int from = std::max(0, int(std::floor(low + kSnap)));
    const int to = std::min(canvas.Width(), int(std::ceil(high - kSnap)));
    if (from >= to)
        return;
    PlaceColumns(from, to, sourceX, sourceWidth, place, std::clamp(shade, 0, 255));
    const bool level = std::all_of(columns.begin(), columns.end(), [&](const Column& c) {
        return c.topFraction == 0 && c.topWhole == columns.front().topWhole;
    });
    if (level)
        DrawUnslanted(canvas, source, columns.front().topWhole);
    else
        DrawSlanted(canvas, source);
}

void CPanelDrawer::PlaceColumns(int from, int to, int sourceX, int sourceWidth, const PanelPlace& place, int shade) {
    const float span = place.right - place.left;
    const float low = std::min(place.left, place.right), high = std::max(place.left, place.right);
    const float wholeLeft = std::round(place.left);
    const bool unscaled = std::abs(span - float(sourceWidth)) < kSnap && std::abs(place.left - wholeLeft) < kSnap;
    copies = unscaled && shade == 255;
    firstColumn = from;
    const std::size_t count = std::size_t(to - from);
    columns.resize(count);
    firstWeights.resize(count * 4);
    secondWeights.resize(count * 4);
    upperWeights.resize(count * 4);
    lowerWeights.resize(count * 4);
    for (int x = from; x < to; ++x) {
        const std::size_t i = std::size_t(x - from);
        Column& column = columns[i];
        const float along = std::clamp((float(x) + 0.5f - place.left) / span, 0.0f, 1.0f);
        std::uint32_t near = 256;
        if (unscaled) {
            column.first = column.second = sourceX + std::clamp(x - int(wholeLeft), 0, sourceWidth - 1);
            column.cover = 256;
        } else {
            const float u = std::clamp(along * float(sourceWidth) - 0.5f, 0.0f, float(sourceWidth - 1));
            const int whole = int(u);
            column.first = sourceX + whole;
            column.second = sourceX + std::min(whole + 1, sourceWidth - 1);
            near = 256 - Weight(u - float(whole));
            column.cover = Overlap(x, low, high);
        }
        SetWeights(firstWeights, i, near, shade);
        SetWeights(secondWeights, i, 256 - near, shade);
        const float top = place.topLeft + (place.topRight - place.topLeft) * along;
        const float snapped = std::abs(top - std::round(top)) < kSnap ? std::round(top) : top;
        column.topWhole = int(std::floor(snapped));
        column.topFraction = Weight(snapped - std::floor(snapped));
        if (column.topFraction == 256) {
            ++column.topWhole;
            column.topFraction = 0;
        }
        // The pixel's centre lies topFraction below the centre of the row above.
        SetWeights(upperWeights, i, column.topFraction, 255);
        SetWeights(lowerWeights, i, 256 - column.topFraction, 255);
    }
}

void CPanelDrawer::Resample(const std::uint32_t* row, std::uint32_t* out, std::size_t from, std::size_t to) {
    if (copies) {
        std::memcpy(out, row + columns[from].first, (to - from) * sizeof(std::uint32_t));
        return;
    }
    firstPixels.resize(to - from);
    secondPixels.resize(to - from);
    for (std::size_t i = from; i < to; ++i) {
        firstPixels[i - from] = row[columns[i].first];
        secondPixels[i - from] = row[columns[i].second];
    }
    BlendBytes(firstPixels.data(), secondPixels.data(), firstWeights.data() + from * 4,
               secondWeights.data() + from * 4, out, to - from);
}

// Every column starts at the same whole row: each target row is one resampled source row.
void CPanelDrawer::DrawUnslanted(CBitmap& canvas, const CBitmap& source, int top) {
    const std::size_t count = columns.size();
    // Only the end columns can be partly covered.
    std::size_t inner0 = 0, inner1 = count;
    while (inner0 < count && columns[inner0].cover < 256)
        ++inner0;
    while (inner1 > inner0 && columns[inner1 - 1].cover < 256)
        --inner1;
    scratch.resize(count);
    const int y0 = std::max(0, top), y1 = std::min(canvas.Height(), top + source.Height());
    for (int y = y0; y < y1; ++y) {
        std::uint32_t* out = canvas.Row(y) + firstColumn;
        const std::uint32_t* row = source.Row(y - top);
        const std::uint32_t* pixels = scratch.data();
        if (copies)
            pixels = row + columns.front().first;
        else
            Resample(row, scratch.data(), 0, count);
        for (std::size_t i = 0; i < inner0; ++i)
            Blend(out[i], pixels[i], columns[i].cover);
        std::memcpy(out + inner0, pixels + inner0, (inner1 - inner0) * sizeof(std::uint32_t));
        for (std::size_t i = std::max(inner0, inner1); i < count; ++i)
            Blend(out[i], pixels[i], columns[i].cover);
    }
}

// Columns start at different heights. Each block of columns is resampled into rows skewed by the
// columns' tops, so that row q of the block holds, for every column, the source row that lands on
// target row q. Every target row then blends the same two block rows across all its columns with
// the columns' own weights. Blocks keep the rows in cache.
void CPanelDrawer::DrawSlanted(CBitmap& canvas, const CBitmap& source) {
    rows.resize(std::size_t(source.Height()));
    for (int r = 0; r < source.Height(); ++r)
        rows[std::size_t(r)] = source.Row(r);
    for (std::size_t from = 0; from < columns.size(); from += kBlockColumns)
        DrawSlantedBlock(canvas, from, std::min(columns.size(), from + kBlockColumns));
}

void CPanelDrawer::DrawSlantedBlock(CBitmap& canvas, std::size_t from, std::size_t to) {
    const int height = int(rows.size());
    const std::size_t count = to - from;
    int highest = columns[from].topWhole, lowest = highest;
    for (std::size_t i = from; i < to; ++i) {
        highest = std::min(highest, columns[i].topWhole);
        lowest = std::max(lowest, columns[i].topWhole);
    }
    const int y0 = std::max(0, highest), y1 = std::min(canvas.Height(), lowest + height + 1);
    if (y0 >= y1)
        return;
    // Block row q (from y0 - 1 to y1 - 1) holds source row q - topWhole of each column.
    const int q0 = y0 - 1;
    scratch.resize(std::size_t(y1 - q0) * count);
    firstPixels.resize(count);
    secondPixels.resize(count);
    for (int q = q0; q < y1; ++q) {
        for (std::size_t i = from; i < to; ++i) {
            const Column& c = columns[i];
            const std::uint32_t* row = rows[std::size_t(std::clamp(q - c.topWhole, 0, height - 1))];
            firstPixels[i - from] = row[c.first];
            secondPixels[i - from] = row[c.second];
        }
        BlendBytes(firstPixels.data(), secondPixels.data(), firstWeights.data() + from * 4,
                   secondWeights.data() + from * 4, scratch.data() + std::size_t(q - q0) * count, count);
    }
    // Whole columns (all but the panel's end columns) are covered on the rows between the lowest
    // top and the highest bottom.
    std::size_t inner0 = 0, inner1 = count;
    while (inner0 < count && columns[from + inner0].cover < 256)
        ++inner0;
    while (inner1 > inner0 && columns[from + inner1 - 1].cover < 256)
        --inner1;
    const int full0 = lowest + 1, full1 = highest + height;
    for (int y = y0; y < y1; ++y) {
        std::uint32_t* out = canvas.Row(y) + firstColumn + from;
        const std::uint32_t* upper = scratch.data() + std::size_t(y - 1 - q0) * count;
        const std::uint32_t* lower = upper + count;
        const bool fullRow = y >= full0 && y < full1;
        auto blendRun = [&](std::size_t i0, std::size_t i1) {
            BlendBytes(upper + i0, lower + i0, upperWeights.data() + (from + i0) * 4,
                       lowerWeights.data() + (from + i0) * 4, out + i0, i1 - i0);
        };
        // The rest: the panel's end columns and the rows about its top and bottom edges.
        auto edge = [&](std::size_t i) {
            const Column& c = columns[from + i];
            const int below = y - c.topWhole;  // row of the piece this pixel starts in
            std::uint32_t coverY;
            if (c.topFraction == 0)
                coverY = below >= 0 && below < height ? 256 : 0;
            else if (below == 0)
                coverY = 256 - c.topFraction;
            else if (below == height)
                coverY = c.topFraction;
            else
                coverY = below > 0 && below < height ? 256 : 0;
            if (coverY == 0)
                return;
            const std::uint32_t pixel = PixelOps::Lerp(upper[i], lower[i], c.topFraction);
            Blend(out[i], pixel, coverY == 256 ? c.cover : (coverY * c.cover) >> 8);
        };
        if (fullRow) {
            blendRun(inner0, inner1);
            for (std::size_t i = 0; i < inner0; ++i)
                edge(i);
            for (std::size_t i = inner1; i < count; ++i)
                edge(i);
            continue;
        }
        // Rows about the top and bottom edges: runs of columns that cover the row take the fast way.
        auto covers = [&](std::size_t i) {
            const Column& c = columns[from + i];
            return c.cover == 256 && unsigned(y - c.topWhole - 1) < unsigned(height - 1);
        };
        for (std::size_t i = 0; i < count;) {
            std::size_t end = i;
            while (end < count && covers(end))
                ++end;
            if (end > i) {
                blendRun(i, end);
                i = end;
            } else {
                edge(i++);
            }
        }
    }
}
