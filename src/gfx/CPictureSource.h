#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gfx/CBitmap.h"
#include "image/CPixelBuffer.h"

// A picture file read for drawing: decoded no larger than needed, with the size the whole picture
// has upright (the decoded pixels may be a DCT-scaled reduction of it).
class CPictureSource {
public:
    // Reads a file so that the pixels still cover coverWidth x coverHeight (0 x 0: full size).
    // False when the file cannot be read; the source is then empty.
    bool Load(const std::string& path, int coverWidth, int coverHeight);
    // Load in two steps, for callers that choose the size they need from the picture's own size:
    // Open reads the file and the full size (a JPEG from its header, anything else by decoding
    // it), Decode then decodes no larger than needed. Either leaves the source empty on failure.
    bool Open(const std::string& path);
    bool Decode(int coverWidth, int coverHeight);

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
    std::vector<std::uint8_t> bytes;  // an opened JPEG waiting for Decode
    CPixelBuffer pixels;
    int width = 0;
    int height = 0;
};
