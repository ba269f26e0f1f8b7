#pragma once

#include <QRect>

// Where new captions and clip-art land: the next free slot of a grid, by how many were requested
// before on this picture.
namespace ItemPlacement {

// Captions fill rows of 100 × 16 boxes at the bottom of the view.
QRect CaptionBox(int viewWidth, int viewHeight, int count);
// Clip-art fills rows of 60 × 60 boxes from the top of the view.
QRect ClipArtBox(int viewWidth, int viewHeight, int count);

}  // namespace ItemPlacement
