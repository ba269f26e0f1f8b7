#pragma once

#include "gfx/CBitmap.h"
#include "image/CPixelBuffer.h"

// Shrinks a picture to width x height by area averaging: every target pixel is the mean of the
// source area it covers, with partly covered source pixels weighted by their share. Transparent
// parts are averaged premultiplied and land on black. Each target side must be at most the source's.
CBitmap AreaScale(const CPixelBuffer& source, int width, int height);
