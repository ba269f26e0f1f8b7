#include "ui/editor/ThumbnailMaker.h"

#include <QPainter>

#include <algorithm>

#include "image/CPictureLoader.h"

std::optional<QImage> ThumbnailMaker::Make(const std::string& path, QSize canvas) {
    CPictureLoader loader;
    CPixelBuffer pixels;
    if (!loader.Load(path, {canvas.width(), canvas.height(), true}, pixels))
        return std::nullopt;
    const QImage source = pixels.ToQImage();
    if (source.isNull())
        return std::nullopt;
    // The fit comes from the picture's own size, not from the decoded (possibly rounded) one.
    const float sourceWidth = float(std::max(1, loader.LastSourceWidth()));
    const float sourceHeight = float(std::max(1, loader.LastSourceHeight()));
    const float scale = std::min(float(canvas.width()) / sourceWidth, float(canvas.height()) / sourceHeight);
    const int width = std::max(1, static_cast<int>(sourceWidth * scale));
    const int height = std::max(1, static_cast<int>(sourceHeight * scale));
    QImage result(canvas, QImage::Format_RGB32);
    result.fill(Qt::white);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QPoint((canvas.width() - width) / 2, (canvas.height() - height) / 2),
                      source.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return result;
}
