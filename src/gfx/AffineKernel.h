#pragma once

class QImage;
class QTransform;

// Draws an opaque image through an affine map from its pixel space onto the target: every target
// pixel takes the bilinear sample at its centre (edges clamped), laid source-over by the share of
// the pixel the image covers, so that the outline is antialiased. For an opaque source that is what
// QPainter's smooth, antialiased draw gives, without its slower transformed path and its threads.
// The source is 32-bit opaque, the target 32-bit opaque or premultiplied. Returns false, drawing
// nothing, for an image of 16384 pixels or more across or a map that shrinks it 2048 times or more.
bool DrawAffineOpaque(QImage& target, const QImage& source, const QTransform& imageToTarget);
