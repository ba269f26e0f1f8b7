/*
 * Wraps a QPainter on a bitmap and tracks the composite mode, opacity and clip itself, so that
 * image drawing can pick a direct kernel. Unscaled images under a pure translation go to
 * DrawTranslated, and opaque images under a turning map go to DrawAffineOpaque. Everything else,
 * or anything a kernel refuses, goes to the painter. Transform, clip and opacity set here stay in
 * force for every later draw until they are reset.
 */
#include "gfx/CSurface.h"

#include <algorithm>
#include <cmath>

#include "gfx/AffineKernel.h"
#include "gfx/TranslateKernel.h"

CSurface::CSurface(CBitmap& bitmap) : target(bitmap), painter(&bitmap.Image()) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
}

void CSurface::SetComposite(Composite mode) {
    composite = mode;
    painter.setCompositionMode(mode == Composite::SourceCopy ? QPainter::CompositionMode_Source
                                                               : QPainter::CompositionMode_SourceOver);
}

void CSurface::SetOpacity(float factor) {
    opacity = std::clamp(factor, 0.0f, 1.0f);
    painter.setOpacity(opacity);
}

void CSurface::SetTransform(const QTransform& transform) {
    painter.setTransform(transform);
}

// This replaces rather than composes the current transform: it moves the centre to the origin,
// rotates, then moves back.
void CSurface::RotateAbout(float degrees, QPointF centre) {
    QTransform transform;
    transform.translate(centre.x(), centre.y());
    transform.rotate(degrees);
    transform.translate(-centre.x(), -centre.y());
    painter.setTransform(transform);
}

void CSurface::ResetTransform() {
    painter.resetTransform();
}

void CSurface::SetClip(QPainterPath path) {
    path.setFillRule(Qt::OddEvenFill);
    painter.setClipPath(path);
    clipped = true;
}

void CSurface::ResetClip() {
    painter.setClipping(false);
    clipped = false;
}

void CSurface::Clear(std::uint32_t argb) {
    target.Fill(argb);
}

void CSurface::FillRect(const QRectF& rect, std::uint32_t argb) {
    painter.fillRect(rect, QColor::fromRgba(argb));
}

void CSurface::FillPath(const QPainterPath& path, std::uint32_t argb) {
    painter.fillPath(path, QColor::fromRgba(argb));
}

bool CSurface::CanTranslateDirectly() const {
    // The translation kernel applies opacity itself but handles neither clips nor copy
    // compositing; only a painter transform that is a translation or none passes.
    return !clipped && composite == Composite::SourceOver && painter.transform().type() <= QTransform::TxTranslate;
}

bool CSurface::CanMapDirectly(const CBitmap& image) const {
    // Turned or sheared, not projected; scales and translations alone stay with the painter.
    return !clipped && composite == Composite::SourceOver && opacity == 1.0f &&
           image.PixelFormat() == CBitmap::RGB24 && painter.transform().type() == QTransform::TxRotate;
}

void CSurface::DrawImage(const CBitmap& image, QPointF at) {
    if (image.IsNull())
        return;
    if (CanTranslateDirectly()) {
        const QPointF origin = painter.transform().map(at);
        // The point is mapped through the translation, and opacity becomes a weight out of 256;
        // for example, 0.5 gives 128.
        DrawTranslated(target.Image(), image.Image(), origin.x(), origin.y(), int(std::lround(opacity * 256.0f)));
        return;
    }
    // The point's offset is applied before the painter transform. A false result, for an image or
    // shrink past the kernel's limits, falls through to the painter.
    if (CanMapDirectly(image) &&
        DrawAffineOpaque(target.Image(), image.Image(), QTransform::fromTranslate(at.x(), at.y()) * painter.transform()))
        return;
    painter.drawImage(QRectF(at, QSizeF(image.Width(), image.Height())), image.Image());
}

void CSurface::DrawImage(const CBitmap& image, const QRectF& rect) {
    if (image.IsNull() || rect.isEmpty())
        return;
    // Equal size means no scaling, so the point overload, with its translation fast path, draws
    // the image.
    if (rect.width() == image.Width() && rect.height() == image.Height()) {
        DrawImage(image, rect.topLeft());
        return;
    }
    if (CanMapDirectly(image)) {
        // Maps image pixels into the rectangle. For example, a 100 x 50 image into a 200 x 25
        // rectangle at (10, 20) scales x by 2 and y by 0.5, then moves it by (10, 20).
        const QTransform imageToRect(rect.width() / image.Width(), 0, 0, rect.height() / image.Height(), rect.x(),
                                     rect.y());
        if (DrawAffineOpaque(target.Image(), image.Image(), imageToRect * painter.transform()))
            return;
    }
    painter.drawImage(rect, image.Image());
}

void CSurface::DrawImage(const CBitmap& image, const QRectF& rect, const QRectF& sourceRect) {
    if (image.IsNull() || rect.isEmpty() || sourceRect.isEmpty())
        return;
    painter.drawImage(rect, image.Image(), sourceRect);
}

void CSurface::DrawImage(const CBitmap& image, QPointF upperLeft, QPointF upperRight, QPointF lowerLeft) {
    if (image.IsNull())
        return;
    const double w = image.Width(), h = image.Height();
    // Maps (0, 0), (w, 0) and (0, h) of the image onto the three corners.
    const QTransform mapping((upperRight.x() - upperLeft.x()) / w, (upperRight.y() - upperLeft.y()) / w,
                             (lowerLeft.x() - upperLeft.x()) / h, (lowerLeft.y() - upperLeft.y()) / h,
                             upperLeft.x(), upperLeft.y());
    // The mapping is applied before the caller's transform, and that transform is restored
    // afterwards, so this draw leaves the painter state as it found it.
    const QTransform saved = painter.transform();
    painter.setTransform(mapping * saved);
    painter.drawImage(QPointF(0, 0), image.Image());
    painter.setTransform(saved);
}
