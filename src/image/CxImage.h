#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "image/RGBQUAD.h"

class CPixelBuffer;
class QImage;
class QPainter;

// One raster picture in memory: rows bottom-up, each padded to 4 bytes; 24-bit pixels are blue, green,
// red; 1, 4 and 8 bits are palette indexes. Coordinates count x from the left and y from the bottom
// row, except in Crop and DrawString, which take them top-down.
class CxImage {
public:
    // Raster operations of Stretch.
    static constexpr std::uint32_t SRCCOPY = 0x00CC0020;
    static constexpr std::uint32_t SRCPAINT = 0x00EE0086;
    static constexpr std::uint32_t SRCAND = 0x008800C6;
    static constexpr std::uint32_t SRCINVERT = 0x00660046;

    explicit CxImage(int format = 0);

    // A black picture of the given size; the depth rounds up to 1, 4, 8 or 24 bits per pixel and a
    // paletted picture gets a grey ramp of 2, 16 or 256 entries.
    bool Create(std::uint32_t width, std::uint32_t height, std::uint32_t bpp, int type = 0);
    void Destroy();
    bool IsValid() const { return !pixels.empty(); }

    bool Load(const std::string& path, int type);
    bool Save(const std::string& path, int type);
    int GetType() const { return type; }

    std::uint32_t GetWidth() const { return width; }
    std::uint32_t GetHeight() const { return height; }
    std::uint32_t GetBpp() const { return bpp; }
    std::uint32_t GetNumColors() const { return static_cast<std::uint32_t>(palette.size()); }
    // Bytes of one row, padding included.
    std::uint32_t GetEffWidth() const { return rowBytes; }
    std::uint32_t GetSize() const { return static_cast<std::uint32_t>(pixels.size()); }
    // Row y counted from the bottom; nullptr outside the picture.
    std::uint8_t* GetBits(std::uint32_t row = 0);
    const std::uint8_t* GetBits(std::uint32_t row = 0) const;

    bool Resample(long newWidth, long newHeight, int mode = 0, CxImage* destination = nullptr);
    bool Crop(long left, long top, long right, long bottom, CxImage* destination = nullptr);
    bool RotateLeft(CxImage* destination = nullptr);
    bool RotateRight(CxImage* destination = nullptr);
    bool Rotate180(CxImage* destination = nullptr);
    bool Flip();
    bool Mirror();
    void Mix(CxImage& source, int operation, long xOffset, long yOffset, bool mixAlpha = false);
    long DrawString(QPainter* context, long x, long y, const char* text, RGBQUAD colour, const char* face,
                    long fontHeight, long fontWeight, bool italic, bool underline, bool setAlpha);
    long Draw2(QPainter* context, long x, long y, long cx = -1, long cy = -1) const;
    long Stretch(QPainter* context, long x, long y, long cx, long cy, std::uint32_t rop = SRCCOPY) const;

    long GetTransIndex() const { return transIndex; }
    void SetTransIndex(long index) { transIndex = index; }
    RGBQUAD GetTransColor() const { return transColour; }
    void SetTransColor(RGBQUAD colour);
    RGBQUAD GetPaletteColor(long index) const;
    void SetPaletteColor(long index, RGBQUAD colour);
    // Palette entries whose reserved byte is their alpha.
    void AlphaPaletteEnable(bool enable = true) { alphaPalette = enable; }
    bool AlphaPaletteIsEnabled() const { return alphaPalette; }

    bool AlphaCreate();
    void AlphaDelete() { alpha.clear(); }
    bool AlphaIsValid() const { return !alpha.empty(); }
    std::uint8_t AlphaGet(long x, long y) const;
    void AlphaSet(long x, long y, std::uint8_t value);
    std::uint8_t AlphaGetMax() const { return alphaMax; }
    void AlphaSetMax(std::uint8_t maximum) { alphaMax = maximum; }
    void AlphaStrip();

    // Pixel access in bottom-up coordinates; outside the picture reads give black and writes nothing.
    RGBQUAD GetPixelColor(long x, long y) const;
    void SetPixelColor(long x, long y, RGBQUAD colour);
    std::uint8_t GetPixelIndex(long x, long y) const;
    void SetPixelIndex(long x, long y, std::uint8_t index);
    // The palette entry nearest to a colour.
    std::uint8_t GetNearestIndex(RGBQUAD colour) const;

    int GetJpegQuality() const { return jpegQuality; }
    void SetJpegQuality(int quality) { jpegQuality = quality; }
    long GetXDPI() const { return xDpi; }
    long GetYDPI() const { return yDpi; }
    void SetXDPI(long dpi) { xDpi = dpi; }
    void SetYDPI(long dpi) { yDpi = dpi; }
    const char* GetLastError() const { return lastError.c_str(); }

    static RGBQUAD RGBtoRGBQUAD(std::uint32_t colour);

    // Top-down copies for codecs and drawing: alpha comes from the alpha plane, or from the
    // transparent palette entry of a paletted picture.
    bool ToPixelBuffer(CPixelBuffer& out, std::string& error) const;
    bool FromPixelBuffer(const CPixelBuffer& picture);

private:
    std::uint8_t* PixelAt(long x, long y) { return pixels.data() + static_cast<std::size_t>(y) * rowBytes + x * 3; }
    const std::uint8_t* PixelAt(long x, long y) const {
        return pixels.data() + static_cast<std::size_t>(y) * rowBytes + x * 3;
    }
    bool Inside(long x, long y) const { return x >= 0 && y >= 0 && x < long(width) && y < long(height); }
    // Moves a finished result into the destination, or into this picture when there is none.
    void Deliver(CxImage& result, CxImage* destination);
    // Load and Save without the guard that turns running out of memory into a failed call.
    bool LoadFile(const std::string& path, int format);
    bool SaveFile(const std::string& path, int format);
    bool ResampleShrink24(CxImage& result, long w, long h, float xScale, float yScale) const;
    void ResampleBilinear(CxImage& result, long w, long h, float xScale, float yScale) const;
    // A rotation: result pixel (x, y) is source pixel map(x, y), copied in 64 × 64 blocks.
    template <typename Map>
    bool Turn(std::uint32_t newWidth, std::uint32_t newHeight, Map map, CxImage* destination);
    bool SeeThrough(long x, long y) const;
    QImage ToQImage(bool keyOutTransparent) const;

    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t bpp = 0;
    std::uint32_t rowBytes = 0;
    std::vector<std::uint8_t> pixels;
    std::vector<RGBQUAD> palette;
    std::vector<std::uint8_t> alpha;
    std::uint8_t alphaMax = 255;
    bool alphaPalette = false;
    int type = 0;
    long transIndex = -1;
    RGBQUAD transColour{};
    int jpegQuality = 90;
    long xDpi = 96;
    long yDpi = 96;
    std::string lastError;
};
