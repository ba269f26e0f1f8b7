/*
 * Wraps a QImage in one of two 32-bit layouts and converts incoming images into them so that each
 * bitmap holds its own pixels.
 */
#include "gfx/CBitmap.h"

CBitmap::CBitmap(int width, int height, Format pixelFormat)
    : image(width, height, QtFormat(pixelFormat)), format(pixelFormat) {
    if (!image.isNull())
        image.fill(format == RGB24 ? 0xFF000000u : 0u);
}

QImage::Format CBitmap::QtFormat(Format format) {
    return format == RGB24 ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied;
}

CBitmap CBitmap::FromImage(QImage source, Format pixelFormat) {
    CBitmap bitmap;
    bitmap.format = pixelFormat;
    // ORing in full alpha after premultiplying leaves each colour scaled by its alpha, which is
    // that colour laid over black.
    if (pixelFormat == RGB24 && source.hasAlphaChannel()) {
        // Transparent parts land on black, as when drawn onto a fresh opaque bitmap.
        source.convertTo(QImage::Format_ARGB32_Premultiplied);
        bitmap.image = QImage(source.size(), QImage::Format_RGB32);
        for (int y = 0; y < source.height(); ++y) {
            const auto* in = reinterpret_cast<const std::uint32_t*>(source.constScanLine(y));
            auto* out = reinterpret_cast<std::uint32_t*>(bitmap.image.scanLine(y));
            for (int x = 0; x < source.width(); ++x)
                out[x] = in[x] | 0xFF000000u;
        }
        return bitmap;
    }
    if (source.format() != QtFormat(pixelFormat))
        source.convertTo(QtFormat(pixelFormat));
    bitmap.image = std::move(source);
    // detach gives the bitmap its own pixels, so painting into it cannot change another QImage
    // that shared them.
    bitmap.image.detach();
    return bitmap;
}

std::uint32_t CBitmap::Pixel(int x, int y) const {
    // QImage::pixel returns unpremultiplied ARGB, also when the storage is premultiplied.
    return image.pixel(x, y);
}

void CBitmap::Fill(std::uint32_t argb) {
    if (format == RGB24)
        image.fill(argb | 0xFF000000u);
    else
        image.fill(QColor::fromRgba(argb));
}

CBitmap CBitmap::Copy(QRect area, Format target) const {
    QImage part = area.isNull() ? image.copy() : image.copy(area);
    return FromImage(std::move(part), target);
}
