#pragma once

#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QTransform>

#include <cstdint>

#include "gfx/CBitmap.h"

// A drawing surface on a bitmap. It composites source-over unless told to copy, draws scaled images
// with a smooth (bilinear) filter, and draws unscaled images at fractional positions without
// snapping them to whole pixels. Edges of turned images are antialiased. The bitmap must outlive the
// surface and must not be replaced while the surface is open.
class CSurface {
public:
    enum class Composite { SourceOver, SourceCopy };

    explicit CSurface(CBitmap& target);
    CSurface(const CSurface&) = delete;
    CSurface& operator=(const CSurface&) = delete;

    CBitmap& Target() { return target; }
    int Width() const { return target.Width(); }
    int Height() const { return target.Height(); }

    void SetComposite(Composite mode);
    // The alpha factor of the colour transform: every drawn pixel's alpha is multiplied by it
    // (clamped to 0..1).
    void SetOpacity(float factor);
    void ResetOpacity() { SetOpacity(1.0f); }

    void SetTransform(const QTransform& transform);
    // A rotation by degrees (clockwise, y down) about a point.
    void RotateAbout(float degrees, QPointF centre);
    void ResetTransform();

    // Clips to a path filled with the even-odd rule.
    void SetClip(QPainterPath path);
    void ResetClip();

    // Sets every pixel to a plain 0xAARRGGBB colour, ignoring transform, clip and opacity.
    void Clear(std::uint32_t argb);
    void FillRect(const QRectF& rect, std::uint32_t argb);
    void FillPath(const QPainterPath& path, std::uint32_t argb);

    // The image unscaled with its top-left corner at a point.
    void DrawImage(const CBitmap& image, QPointF at);
    // The whole image scaled into a rectangle.
    void DrawImage(const CBitmap& image, const QRectF& rect);
    // A part of the image scaled into a rectangle.
    void DrawImage(const CBitmap& image, const QRectF& rect, const QRectF& sourceRect);
    // The image mapped onto the parallelogram with these upper-left, upper-right and lower-left
    // corners.
    void DrawImage(const CBitmap& image, QPointF upperLeft, QPointF upperRight, QPointF lowerLeft);

    // The painter itself, for drawing the surface does not wrap; state set on it stays set.
    QPainter& Painter() { return painter; }

private:
    bool CanTranslateDirectly() const;
    bool CanMapDirectly(const CBitmap& image) const;

    CBitmap& target;
    QPainter painter;
    Composite composite = Composite::SourceOver;
    float opacity = 1.0f;
    bool clipped = false;
};
