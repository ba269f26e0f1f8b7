#pragma once

#include <QImage>

#include <cstdint>

// A bitmap of the raster layer. RGB24 bitmaps are opaque and kept as 32-bit pixels 0xFFRRGGBB;
// ARGB32 bitmaps are kept premultiplied. Those are the two layouts QPainter draws fastest, and
// direct pixel loops read both through Row(). Bitmaps are move-only: a painter writes into the
// pixels in place, so an implicitly shared copy would change with the original.
class CBitmap {
public:
    enum Format { RGB24, ARGB32 };

    CBitmap() = default;
    // RGB24 starts opaque black, ARGB32 fully transparent (every byte zero).
    CBitmap(int width, int height, Format format);
    CBitmap(CBitmap&&) noexcept = default;
    CBitmap& operator=(CBitmap&&) noexcept = default;
    CBitmap(const CBitmap&) = delete;
    CBitmap& operator=(const CBitmap&) = delete;

    // Takes an image in either layout (converted when it is in another one).
    static CBitmap FromImage(QImage image, Format format);

    bool IsNull() const { return image.isNull(); }
    int Width() const { return image.width(); }
    int Height() const { return image.height(); }
    Format PixelFormat() const { return format; }

    std::uint32_t* Row(int y) { return reinterpret_cast<std::uint32_t*>(image.scanLine(y)); }
    const std::uint32_t* Row(int y) const { return reinterpret_cast<const std::uint32_t*>(image.constScanLine(y)); }
    // A pixel as plain (not premultiplied) 0xAARRGGBB.
    std::uint32_t Pixel(int x, int y) const;

    // Sets every pixel to a plain 0xAARRGGBB colour (alpha ignored for RGB24).
    void Fill(std::uint32_t argb);
    // A deep copy of a part of the bitmap (all of it for a null rectangle), as a bitmap of `format`.
    CBitmap Copy(QRect area, Format target) const;
    CBitmap Copy() const { return Copy(QRect(), format); }

    QImage& Image() { return image; }
    const QImage& Image() const { return image; }

    static QImage::Format QtFormat(Format format);

private:
    QImage image;
    Format format = RGB24;
};
