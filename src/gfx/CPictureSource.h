#pragma once

#include <string>

#include "gfx/CBitmap.h"
#include "image/CPixelBuffer.h"

// A picture file read for drawing: decoded no larger than needed, with the size the whole picture
// has upright (the decoded pixels may be a DCT-scaled reduction of it).
class CPictureSource {
public:
    // Reads a file so that the pixels still cover coverWidth x coverHeight (0 x 0: full size).
    // False when the file cannot be read; the source is then empty.
    bool Load(const std::string& path, int coverWidth, int coverHeight);

    bool Empty() const { return pixels.Empty(); }
    // The full upright size of the picture.
    int Width() const { return width; }
    int Height() const { return height; }
    const CPixelBuffer& Pixels() const { return pixels; }
    void Release();

    // The picture resampled to width x height as an opaque bitmap (transparent parts on black):
    // area averaging when it shrinks, bilinear when it grows.
    CBitmap Resample(int targetWidth, int targetHeight) const;

private:
    CPixelBuffer pixels;
    int width = 0;
    int height = 0;
};
