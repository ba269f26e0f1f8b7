#pragma once

#include <QRectF>

#include <array>
#include <cstdint>
#include <vector>

#include "gfx/CBitmap.h"

// A frame-sized image made of one-pixel strips (columns or rows) of pictures, each strip scaled
// along its length into its own slot and smoothed at the slot's ends. Rows of the image are made
// only when a draw needs them, so drawing it into a small box costs little.
class CStripImage {
public:
    enum class Cut { Columns, Rows };

    // `clear` is the stored (premultiplied) pixel outside the strips.
    CStripImage(int width, int height, Cut cut, std::uint32_t clear);

    int StripCount() const { return int(placed.size()); }
    // Strip j of `source` drawn from `start` to `start + length` along its length (nothing for a
    // length of 0 or less). The source must be frame-sized and outlive the draws.
    void SetStrip(int j, const CBitmap& source, float start, float length);
    // Every strip of `source` inset by i x inset at both ends, where i = j counts from the long edge
    // at strip 0 (longEdgeFirst) or i = n - j from the long edge at strip n - 1.
    void SetTrapezoid(const CBitmap& source, float inset, bool longEdgeFirst);

    // Draws the image scaled into `box` over the target's pixels (source-over, clipped to the
    // target); nothing for an empty box.
    void DrawInto(CBitmap& target, const QRectF& box);
    // Replaces every pixel of a frame-sized target with the image.
    void WriteTo(CBitmap& target);

private:
    struct Slot {
        const std::uint8_t* bits = nullptr;
        qsizetype step = 0;  // bytes from one sample of the strip to the next
        float start = 0;
        float end = 0;
        float scale = 0;  // source pixels per drawn pixel
        bool identity = false;
    };
    struct CachedRow {
        int y = -1;
        std::vector<std::uint32_t> pixels;
    };

    // Pixels x0..x1 - 1 of row y of the image.
    void MakeRow(int y, int x0, int x1, std::uint32_t* out) const;
    void MakeColumnsRow(int y, int x0, int x1, std::uint32_t* out) const;
    void MakeStripRow(int y, int x0, int x1, std::uint32_t* out) const;
    const std::uint32_t* CachedRowOf(int y, int x0, int x1);

    int width, height;
    Cut cut;
    std::uint32_t clear;
    std::vector<Slot> placed;
    std::array<CachedRow, 2> cache;
    int lastUsed = 0;
    std::vector<std::uint32_t> blended;
};
