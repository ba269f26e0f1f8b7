#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class QImage;

// A decoded picture: rows top-down, each padded to 4 bytes. RGB24 holds the bytes red, green, blue;
// ARGB32 holds 32-bit 0xAARRGGBB values (bytes blue, green, red, alpha), not premultiplied. Both
// layouts are the ones QImage uses for Format_RGB888 and Format_ARGB32, so ToQImage needs no copy.
class CPixelBuffer {
public:
    enum PixelFormat { RGB24, ARGB32 };

    // Largest picture any reader accepts; bigger ones are refused before anything is allocated.
    static constexpr std::uint64_t MAX_PIXELS = 100'000'000;

    CPixelBuffer() = default;
    CPixelBuffer(CPixelBuffer&&) noexcept = default;
    CPixelBuffer& operator=(CPixelBuffer&&) noexcept = default;

    // Fails with an error text for empty or oversized pictures and when memory runs out; the
    // contents of the rows are undefined until written.
    bool Allocate(int width, int height, PixelFormat format, std::string& error);
    // The size check of Allocate, for readers that want to refuse before decoding.
    static bool CheckSize(std::int64_t width, std::int64_t height, std::string& error);
    // Lowers the limit for the whole process (fuzzing keeps runs fast); never above MAX_PIXELS.
    static void SetPixelLimit(std::uint64_t pixels);
    void Reset();

    bool Empty() const { return !data; }
    int Width() const { return width; }
    int Height() const { return height; }
    PixelFormat Format() const { return format; }
    bool HasAlpha() const { return format == ARGB32; }
    int BytesPerPixel() const { return format == ARGB32 ? 4 : 3; }
    std::size_t Stride() const { return stride; }
    std::uint8_t* Row(int y) { return data.get() + stride * static_cast<std::size_t>(y); }
    const std::uint8_t* Row(int y) const { return data.get() + stride * static_cast<std::size_t>(y); }

    // Turns the picture upright from an EXIF orientation value (1 to 8; others change nothing).
    bool ApplyOrientation(int orientation, std::string& error);
    // Converts to the other layout (alpha 255 when adding it, dropped when removing it).
    bool ConvertTo(PixelFormat target, std::string& error);

    // A QImage sharing these pixels: valid only while this buffer lives and is not changed.
    QImage ToQImage() const;
    // A copy of a QImage in the layout that keeps its alpha when it has one.
    static bool FromQImage(const QImage& image, CPixelBuffer& out, std::string& error);

private:
    // Knows the block's size, so that a big block can be kept for the next picture.
    struct Free {
        std::size_t size;  // 0 in a value-initialised deleter
        void operator()(std::uint8_t* block) const;
    };

    std::unique_ptr<std::uint8_t[], Free> data;
    int width = 0;
    int height = 0;
    std::size_t stride = 0;
    PixelFormat format = RGB24;
};
