/*
 * Builds the layer's frame-sized RGB24 bitmap and its drawing surface.
 */
#include "render/CPictureLayer.h"

CPictureLayer::CPictureLayer(int width, int height)
    : bitmap(width, height, CBitmap::RGB24), graphics(bitmap), frameWidth(width), frameHeight(height) {}
