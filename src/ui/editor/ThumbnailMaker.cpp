/*
 * Makes a thumbnail of a picture file, fitted and centred on a white canvas, and returns nothing
 * when the file cannot be decoded. Make first asks SharedThumbnailCache and fits a cached image
 * directly. On a miss it decodes the file at least as large as the cache's normal size and the
 * canvas. It then shrinks the result to fit side by side, writes that copy to the cache and fits
 * it with FitOnWhite.
 */
#include "ui/editor/ThumbnailMaker.h"

#include <QPainter>

#include <algorithm>

#include "image/CPictureLoader.h"
#include "ui/editor/SharedThumbnailCache.h"

namespace {

// The picture scaled to fit the canvas, centred on white.
QImage FitOnWhite(const QImage& source, float sourceWidth, float sourceHeight, QSize canvas) {
    // Example: a 400x200 source on an 80x60 canvas gives scale min(0.2, 0.3) = 0.2, so an 80x40
    // picture drawn at (0, 10).
    const float scale = std::min(float(canvas.width()) / sourceWidth, float(canvas.height()) / sourceHeight);
    const int width = std::max(1, static_cast<int>(sourceWidth * scale));
    const int height = std::max(1, static_cast<int>(sourceHeight * scale));
    QImage result(canvas, QImage::Format_RGB32);
    result.fill(Qt::white);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The source is stretched to width x height whatever its own pixel size, so the dimensions
    // passed in, not the image's, set the aspect.
    painter.drawImage(QPoint((canvas.width() - width) / 2, (canvas.height() - height) / 2),
                      source.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return result;
}

}  // namespace

std::optional<QImage> ThumbnailMaker::Make(const std::string& path, QSize canvas) {
    // A cache hit skips decoding; the cached image's own size serves as the picture size.
    if (const auto cached = SharedThumbnailCache::Read(path))
        return FitOnWhite(*cached, float(cached->width()), float(cached->height()), canvas);
    // Decoded large enough for the shared cache's 128-pixel thumbnails, which file managers use too.
    const int side = std::max({SharedThumbnailCache::kNormalSize, canvas.width(), canvas.height()});
    CPictureLoader loader;
    CPixelBuffer pixels;
    // A failed load gives nothing, so the caller keeps its current image.
    if (!loader.Load(path, {side, side * 3 / 4, true}, pixels))
        return std::nullopt;
    const QImage source = pixels.ToQImage();
    if (source.isNull())
        return std::nullopt;
    // The fit comes from the picture's own size, not from the decoded (possibly rounded) one.
    const float sourceWidth = float(std::max(1, loader.LastSourceWidth()));
    const float sourceHeight = float(std::max(1, loader.LastSourceHeight()));
    // With side 256, a 4000x3000 picture gets scale min(0.064, 0.085) = 0.064 and a 256x192 copy.
    // A picture already within side x side gets a scale of 1 or more and is neither shrunk nor
    // cached.
    const float scale = std::min(float(side) / sourceWidth, float(side) / sourceHeight);
    if (scale < 1.0f) {
        const QImage normal = source.scaled(std::max(1, int(sourceWidth * scale)), std::max(1, int(sourceHeight * scale)),
                                            Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // The next Make for this path takes the cache branch at the top instead of decoding.
        SharedThumbnailCache::Write(path, normal);
        return FitOnWhite(normal, sourceWidth, sourceHeight, canvas);
    }
    return FitOnWhite(source, sourceWidth, sourceHeight, canvas);
}
