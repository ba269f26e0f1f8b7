#pragma once

#include <QRectF>

#include <cstdint>
#include <vector>

#include "gfx/CBitmap.h"

enum class StripCut { Columns, Rows };

// A picture cut into one-pixel strips, each kept as one run of pixels: columns top to bottom, or
// rows. Cut once per segment, so that scaling a strip reads memory in order.
class CPictureStrips {
public:
    CPictureStrips(const CBitmap& picture, StripCut cut);

    const CBitmap& Picture() const { return picture; }
    int Count() const { return count; }
    int Length() const { return length; }
    const std::uint32_t* Strip(int j) const { return pixels.data() + std::size_t(j) * std::size_t(length); }

private:
    const CBitmap& picture;
    int count = 0, length = 0;
    std::vector<std::uint32_t> pixels;
};

// A frame-sized image made of one-pixel strips of pictures, each strip scaled along its length
// into its own slot and smoothed at the slot's ends, drawn scaled into a box. Along the strips a
// target pixel samples its strip once, at the point the two scalings map it to; across them it
// blends the two nearest strips. Only the strips a draw samples are scaled, so drawing the image
// into a small box costs little.
class CStripImage {
public:
    // `clear` is the stored (premultiplied) pixel outside the strips.
    CStripImage(int width, int height, StripCut cut, std::uint32_t clear);

    int StripCount() const { return int(placed.size()); }
    // Strip j of a picture drawn from `start` to `start + length` along its length (nothing for a
    // length of 0 or less). The strips must be cut the same way as the image, from a frame-sized
    // picture, and outlive the draws.
    void SetStrip(int j, const CPictureStrips& strips, float start, float length);
    // Every strip of a picture inset by i x inset at both ends, where i = j counts from the long
    // edge at strip 0 (longEdgeFirst) or i = n - j from the long edge at strip n - 1.
    void SetTrapezoid(const CPictureStrips& strips, float inset, bool longEdgeFirst);

    // Draws the image scaled into `box` over the target's pixels (source-over, smooth, clipped to
    // the target); nothing for an empty box.
    void DrawInto(CBitmap& target, const QRectF& box);
    // Replaces every pixel of a frame-sized target with the image.
    void WriteTo(CBitmap& target);

private:
    struct Slot {
        const CPictureStrips* strips = nullptr;
        float start = 0;
        float end = 0;
        float scale = 0;  // picture pixels per image pixel
        bool identity = false;
    };
    // Where a target pixel samples the image across the strips: two strips, the weight of the
    // first (0..256), and how much of the target pixel the box covers (0..256).
    struct Tap {
        int index, next;
        std::uint32_t weight, coverage;
    };

    // Target pixels from..to - 1 along strip j, for a box that spans `size` target pixels from
    // `start` along the strips, smoothed against the clear colour at the strip's ends.
    void MakeStrip(int j, int from, int to, double start, double size, std::uint32_t* out) const;
    // Where target pixels from..to - 1 sample the strips across them, for a box spanning `size`
    // target pixels from `start` across the strips; also lists the strips sampled in `needed`.
    void Taps(int from, int to, double start, double size);
    // Whether every pixel of the image is opaque: the clear colour and every placed picture.
    bool Opaque() const;

    int width, height, along;
    StripCut cut;
    std::uint32_t clear;
    std::vector<Slot> placed;
    // While drawing: column strip j at j x height, or the two row strips a target row blends.
    std::vector<std::uint32_t> made;
    std::vector<Tap> taps;
    std::vector<int> needed;
};
