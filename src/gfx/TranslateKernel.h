#pragma once

class QImage;

// Draws an image at a fractional position with source-over, sampling it bilinearly so that a
// position that moves by a fraction of a pixel moves the picture (QPainter snaps an unscaled draw to
// whole pixels). Source and target are 32-bit premultiplied or opaque; opacity is 0 to 256.
void DrawTranslated(QImage& target, const QImage& source, double x, double y, int opacity);
