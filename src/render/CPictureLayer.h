#pragma once

#include "gfx/CBitmap.h"
#include "gfx/CSurface.h"

// The incoming picture of a segment: its prepared image and the frame-sized bitmap that shows the
// current frame of its image effect.
class CPictureLayer {
public:
    CPictureLayer(int width, int height);
    CPictureLayer(const CPictureLayer&) = delete;
    CPictureLayer& operator=(const CPictureLayer&) = delete;

    CBitmap prepared;
    CBitmap bitmap;
    CSurface graphics;
    int preparedWidth = 0;
    int preparedHeight = 0;
    int frameWidth = 0;
    int frameHeight = 0;
    float rectX = 0;
    float rectY = 0;
    float rectWidth = 0;
    float rectHeight = 0;
    float stepX = 0;
    float stepY = 0;
    float stepAngle = 0;
};
