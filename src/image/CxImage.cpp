/*
 * Holds a picture as bottom-up rows, row 0 being the bottom line, each padded to a multiple of 4
 * bytes, at 1, 4, 8 or 24 bits, with a palette for indexed depths, an optional alpha plane of one
 * byte per pixel in the same row order, and a transparent index or colour. Loading and saving go
 * through CPixelBuffer, whose rows run top-down: FromPixelBuffer and ToPixelBuffer flip the rows
 * and reorder the bytes, while CImageCodecs does the format work. Geometry operations build a new
 * CxImage, and Deliver copies the settings across and moves it into the destination or into this
 * picture. Compositing and drawing read colours through GetPixelColor and draw with Qt.
 */
#include "image/CxImage.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstring>
#include <new>

#include "image/CFileBytes.h"
#include "image/CImageCodecs.h"
#include "image/CPixelBuffer.h"
#include "image/ImageFormat.h"

namespace {

// Side of the square tiles Turn walks, so the scattered source reads of a rotation stay within a
// small area.
constexpr long BLOCK = 64;

// Compares colour only; rgbReserved, which may carry alpha, is ignored.
bool SameColour(RGBQUAD a, RGBQUAD b) {
    return a.rgbBlue == b.rgbBlue && a.rgbGreen == b.rgbGreen && a.rgbRed == b.rgbRed;
}

// Clamps to 0..255 before narrowing, so accumulator overshoot saturates instead of wrapping.
std::uint8_t ToByte(std::int64_t value) { return static_cast<std::uint8_t>(std::clamp<std::int64_t>(value, 0, 255)); }

}  // namespace

CxImage::CxImage(int format) : type(format) {}

// Depth rounds up to 1, 4, 8 or 24 (2 becomes 4, 16 or 32 become 24), and each row is padded to a
// multiple of 4 bytes: 10 pixels at 24 bits take (240 + 31) / 32 * 4 = 32 bytes. The block is
// allocated before any member changes, so a failure leaves the current picture intact. Indexed
// depths get an even grey ramp, e.g. 16 entries of i * 255 / 15 = 0, 17, ... 255; alpha and
// transparency settings are reset.
bool CxImage::Create(std::uint32_t w, std::uint32_t h, std::uint32_t depth, int format) {
    if (w == 0 || h == 0) {
        lastError = "CxImage::Create : width and height must be greater than zero";
        return false;
    }
    std::string error;
    if (!CPixelBuffer::CheckSize(w, h, error)) {
        lastError = "CxImage::Create can't allocate memory";
        return false;
    }
    const std::uint32_t rounded = depth <= 1 ? 1 : depth <= 4 ? 4 : depth <= 8 ? 8 : 24;
    const std::uint32_t stride = (w * rounded + 31) / 32 * 4;
    std::vector<std::uint8_t> block;
    try {
        block.assign(static_cast<std::size_t>(stride) * h, 0);
    } catch (const std::bad_alloc&) {
        lastError = "CxImage::Create can't allocate memory";
        return false;
    }
    pixels = std::move(block);
    width = w;
    height = h;
    bpp = rounded;
    rowBytes = stride;
    type = format;
    palette.clear();
    if (rounded <= 8) {
        const std::uint32_t entries = 1u << rounded;
        palette.resize(entries);
        for (std::uint32_t i = 0; i < entries; ++i) {
            const auto grey = static_cast<std::uint8_t>(i * 255 / (entries - 1));
            palette[i] = RGBQUAD{grey, grey, grey, 0};
        }
    }
    alpha.clear();
    alphaMax = 255;
    alphaPalette = false;
    transIndex = -1;
    transColour = RGBQUAD{};
    return true;
}

// Frees the pixels, palette and alpha plane and zeroes the sizes; type, transparency and the other
// settings stay as they were.
void CxImage::Destroy() {
    pixels.clear();
    pixels.shrink_to_fit();
    palette.clear();
    alpha.clear();
    alpha.shrink_to_fit();
    width = height = bpp = rowBytes = 0;
}

// Returns the start of a stored row, counted from the bottom and including its padding; null for
// an empty picture or a row past the top.
std::uint8_t* CxImage::GetBits(std::uint32_t row) {
    return IsValid() && row < height ? pixels.data() + static_cast<std::size_t>(row) * rowBytes : nullptr;
}

const std::uint8_t* CxImage::GetBits(std::uint32_t row) const {
    return IsValid() && row < height ? pixels.data() + static_cast<std::size_t>(row) * rowBytes : nullptr;
}

// The low byte becomes red and bits 16 to 23 become blue, since RGBQUAD lists blue first:
// 0x00332211 gives red 0x11, green 0x22, blue 0x33.
RGBQUAD CxImage::RGBtoRGBQUAD(std::uint32_t colour) {
    return RGBQUAD{static_cast<std::uint8_t>(colour >> 16), static_cast<std::uint8_t>(colour >> 8),
                   static_cast<std::uint8_t>(colour), 0};
}

// ---- pixels and palette

std::uint8_t CxImage::GetPixelIndex(long x, long y) const {
    // For an empty picture, a 24-bit one, or a position that fails Inside, the result is 0, the
    // same as a real index 0.
    if (!IsValid() || bpp > 8 || !Inside(x, y))
        return 0;
    const std::uint8_t* row = pixels.data() + static_cast<std::size_t>(y) * rowBytes;
    if (bpp == 8)
        return row[x];
    // At 4 bits the even pixel is the high nibble; at 1 bit the leftmost pixel is the top bit, so
    // x = 5 reads bit 2 of byte 0.
    if (bpp == 4)
        return static_cast<std::uint8_t>((x & 1) ? row[x >> 1] & 0x0F : row[x >> 1] >> 4);
    return static_cast<std::uint8_t>((row[x >> 3] >> (7 - (x & 7))) & 1);
}

// 24-bit pictures are ignored, and the index is cut to the depth's bit width.
void CxImage::SetPixelIndex(long x, long y, std::uint8_t index) {
    if (!IsValid() || bpp > 8 || !Inside(x, y))
        return;
    std::uint8_t* row = pixels.data() + static_cast<std::size_t>(y) * rowBytes;
    if (bpp == 8) {
        row[x] = index;
    } else if (bpp == 4) {
        std::uint8_t& b = row[x >> 1];
        b = (x & 1) ? static_cast<std::uint8_t>((b & 0xF0) | (index & 0x0F))
                    : static_cast<std::uint8_t>((b & 0x0F) | (index << 4));
    } else {
        const auto bit = static_cast<std::uint8_t>(0x80 >> (x & 7));
        std::uint8_t& b = row[x >> 3];
        b = (index & 1) ? static_cast<std::uint8_t>(b | bit) : static_cast<std::uint8_t>(b & ~bit);
    }
}

// Indexed pixels return their palette entry, reserved byte included; 24-bit pixels carry the alpha
// value in rgbReserved when a plane exists, else 0. Indices beyond the palette give black.
RGBQUAD CxImage::GetPixelColor(long x, long y) const {
    if (!IsValid() || !Inside(x, y))
        return RGBQUAD{};
    if (bpp <= 8) {
        const std::uint8_t index = GetPixelIndex(x, y);
        return index < palette.size() ? palette[index] : RGBQUAD{};
    }
    const std::uint8_t* p = PixelAt(x, y);
    return RGBQUAD{p[0], p[1], p[2], AlphaIsValid() ? AlphaGet(x, y) : std::uint8_t{0}};
}

// Indexed pictures store the nearest palette entry rather than the colour itself; at 24 bits
// rgbReserved is ignored and the alpha plane is left alone.
void CxImage::SetPixelColor(long x, long y, RGBQUAD colour) {
    if (!IsValid() || !Inside(x, y))
        return;
    if (bpp <= 8) {
        SetPixelIndex(x, y, GetNearestIndex(colour));
        return;
    }
    std::uint8_t* p = PixelAt(x, y);
    p[0] = colour.rgbBlue;
    p[1] = colour.rgbGreen;
    p[2] = colour.rgbRed;
}

// Squared RGB distance; the first of equally close entries wins, and an empty palette gives 0.
std::uint8_t CxImage::GetNearestIndex(RGBQUAD colour) const {
    std::uint8_t best = 0;
    long bestDistance = -1;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const long db = long(palette[i].rgbBlue) - colour.rgbBlue;
        const long dg = long(palette[i].rgbGreen) - colour.rgbGreen;
        const long dr = long(palette[i].rgbRed) - colour.rgbRed;
        const long distance = db * db + dg * dg + dr * dr;
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<std::uint8_t>(i);
        }
    }
    return best;
}

RGBQUAD CxImage::GetPaletteColor(long index) const {
    return index >= 0 && static_cast<std::size_t>(index) < palette.size() ? palette[index] : RGBQUAD{};
}

// The entry's reserved byte is kept, since AlphaStrip reads it as per-entry alpha when
// alphaPalette is set.
void CxImage::SetPaletteColor(long index, RGBQUAD colour) {
    if (index < 0 || static_cast<std::size_t>(index) >= palette.size())
        return;
    palette[index].rgbBlue = colour.rgbBlue;
    palette[index].rgbGreen = colour.rgbGreen;
    palette[index].rgbRed = colour.rgbRed;
}

// The reserved byte is cleared so the stored key carries no alpha.
void CxImage::SetTransColor(RGBQUAD colour) {
    transColour = colour;
    transColour.rgbReserved = 0;
}

// ---- alpha

bool CxImage::AlphaCreate() {
    if (!IsValid())
        return false;
    // An existing plane is kept as it is; a new one starts fully opaque.
    if (alpha.empty())
        alpha.assign(static_cast<std::size_t>(width) * height, 255);
    return true;
}

// Indexed by stored row, bottom first; without a plane it returns 0.
std::uint8_t CxImage::AlphaGet(long x, long y) const {
    return AlphaIsValid() && Inside(x, y) ? alpha[static_cast<std::size_t>(y) * width + x] : std::uint8_t{0};
}

void CxImage::AlphaSet(long x, long y, std::uint8_t value) {
    if (AlphaIsValid() && Inside(x, y))
        alpha[static_cast<std::size_t>(y) * width + x] = value;
}

// Blends every pixel over transColour as the background and drops the alpha: the plane value is
// scaled by alphaMax and, for indexed pictures with alphaPalette, by the entry's reserved byte.
// Pictures not at 24 bits are rebuilt at 24 bits. Example: alpha 200 at alphaMax 128 gives 200 *
// 128 / 255 = 100, so red 255 over a red 0 background becomes 255 * 100 / 255 = 100.
void CxImage::AlphaStrip() {
    const bool plane = AlphaIsValid();
    const bool alphaEntries = alphaPalette && bpp <= 8;
    if (!IsValid() || (!plane && !alphaEntries))
        return;
    CxImage flat;
    CxImage* target = this;
    if (bpp != 24) {
        // Create resets the transparent index and colour, so they are put back once the pixels are
        // done.
        flat = *this;
        if (!flat.Create(width, height, 24, type))
            return;
        target = &flat;
    }
    // Colours are read from this picture while the target is written, so in the in-place 24-bit
    // case each pixel is read before it is overwritten.
    for (long y = 0; y < long(height); ++y) {
        for (long x = 0; x < long(width); ++x) {
            const RGBQUAD c = GetPixelColor(x, y);
            long a = (plane ? AlphaGet(x, y) : 255) * long(alphaMax) / 255;
            if (alphaEntries)
                a = a * c.rgbReserved / 255;
            std::uint8_t* p = target->PixelAt(x, y);
            p[0] = static_cast<std::uint8_t>((transColour.rgbBlue * (255 - a) + c.rgbBlue * a) / 255);
            p[1] = static_cast<std::uint8_t>((transColour.rgbGreen * (255 - a) + c.rgbGreen * a) / 255);
            p[2] = static_cast<std::uint8_t>((transColour.rgbRed * (255 - a) + c.rgbRed * a) / 255);
        }
    }
    if (target != this) {
        flat.transIndex = transIndex;
        flat.transColour = transColour;
        flat.jpegQuality = jpegQuality;
        flat.xDpi = xDpi;
        flat.yDpi = yDpi;
        *this = std::move(flat);
    }
    alpha.clear();
    alphaPalette = false;
}

// ---- files

bool CxImage::ToPixelBuffer(CPixelBuffer& out, std::string& error) const {
    // Converts the bottom-up rows to CPixelBuffer's top-down rows. The result is ARGB32 when there
    // is an alpha plane or an indexed picture has a transparent index, that index getting alpha 0
    // and plane values scaled by alphaMax; otherwise RGB24 in red, green, blue order. A 24-bit
    // transparent colour is not turned into alpha.
    if (!IsValid()) {
        error = "CxImage: empty picture";
        return false;
    }
    const bool keyed = bpp <= 8 && transIndex >= 0;
    const bool withAlpha = AlphaIsValid() || keyed;
    CPixelBuffer picture;
    if (!picture.Allocate(int(width), int(height), withAlpha ? CPixelBuffer::ARGB32 : CPixelBuffer::RGB24, error))
        return false;
    for (long y = 0; y < long(height); ++y) {
        std::uint8_t* row = picture.Row(int(height - 1 - y));
        // Fast path: the stored blue, green, red order is reversed byte by byte.
        if (bpp == 24 && !withAlpha) {
            const std::uint8_t* in = PixelAt(0, y);
            for (long x = 0; x < long(width); ++x, in += 3, row += 3) {
                row[0] = in[2];
                row[1] = in[1];
                row[2] = in[0];
            }
            continue;
        }
        for (long x = 0; x < long(width); ++x) {
            const RGBQUAD c = GetPixelColor(x, y);
            if (!withAlpha) {
                row[x * 3] = c.rgbRed;
                row[x * 3 + 1] = c.rgbGreen;
                row[x * 3 + 2] = c.rgbBlue;
                continue;
            }
            long a = AlphaIsValid() ? AlphaGet(x, y) * long(alphaMax) / 255 : 255;
            if (keyed && GetPixelIndex(x, y) == transIndex)
                a = 0;
            row[x * 4] = c.rgbBlue;
            row[x * 4 + 1] = c.rgbGreen;
            row[x * 4 + 2] = c.rgbRed;
            row[x * 4 + 3] = static_cast<std::uint8_t>(a);
        }
    }
    out = std::move(picture);
    return true;
}

// Built in a temporary of the current type, so this picture is unchanged on failure; the result is
// always 24 bits. ARGB32 input is blue, green, red, alpha, matching the stored byte order, so
// colour bytes copy straight across and alpha goes to the plane; RGB24 input is reversed. Only
// jpegQuality and lastError are carried over, other settings come from the new CxImage.
bool CxImage::FromPixelBuffer(const CPixelBuffer& picture) {
    CxImage result(type);
    if (picture.Empty() || !result.Create(std::uint32_t(picture.Width()), std::uint32_t(picture.Height()), 24, type)) {
        lastError = result.lastError.empty() ? "CxImage: empty picture" : result.lastError;
        return false;
    }
    if (picture.HasAlpha() && !result.AlphaCreate()) {
        lastError = "CxImage::Create can't allocate memory";
        return false;
    }
    const long h = picture.Height();
    for (long y = 0; y < h; ++y) {
        const std::uint8_t* in = picture.Row(int(h - 1 - y));
        std::uint8_t* out = result.PixelAt(0, y);
        if (!picture.HasAlpha()) {
            for (long x = 0; x < picture.Width(); ++x, in += 3, out += 3) {
                out[0] = in[2];
                out[1] = in[1];
                out[2] = in[0];
            }
            continue;
        }
        std::uint8_t* a = result.alpha.data() + static_cast<std::size_t>(y) * result.width;
        for (long x = 0; x < picture.Width(); ++x, in += 4, out += 3) {
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
            a[x] = in[3];
        }
    }
    result.jpegQuality = jpegQuality;
    result.lastError = lastError;
    *this = std::move(result);
    return true;
}

// Turns an allocation failure anywhere in loading into a false return with lastError set; Save
// does the same for saving.
bool CxImage::Load(const std::string& path, int format) {
    try {
        return LoadFile(path, format);
    } catch (const std::bad_alloc&) {
        lastError = "CxImage::Create can't allocate memory";
        return false;
    }
}

bool CxImage::Save(const std::string& path, int format) {
    try {
        return SaveFile(path, format);
    } catch (const std::bad_alloc&) {
        lastError = "CxImage::Create can't allocate memory";
        return false;
    }
}

bool CxImage::LoadFile(const std::string& path, int format) {
    std::vector<std::uint8_t> bytes;
    if (!CFileBytes::Read(path, bytes, lastError))
        return false;
    CPixelBuffer picture;
    int decoded = 0;
    // Format numbers outside 1..CXIMAGE_FORMAT_LAST are passed on as 0.
    const int requested = format >= 1 && format <= CXIMAGE_FORMAT_LAST ? format : 0;
    if (!CImageCodecs::Decode(bytes, requested, CDecodeOptions{}, picture, decoded, lastError))
        return false;
    const int keptType = type;
    // FromPixelBuffer builds its result with the current type, so the decoded format is set first
    // and the old one restored if the conversion fails.
    type = decoded;
    if (!FromPixelBuffer(picture)) {
        type = keptType;
        return false;
    }
    return true;
}

bool CxImage::SaveFile(const std::string& path, int format) {
    // An empty picture fails without setting lastError.
    if (!IsValid())
        return false;
    const CImageCodec* codec =
        format >= 1 && format <= CXIMAGE_FORMAT_LAST ? CImageCodecs::Find(format) : nullptr;
    if (!codec) {
        lastError = "Encode: Unknown format";
        return false;
    }
    if (!codec->CanEncode()) {
        lastError = std::string("Encode: ") + codec->Name() + " pictures cannot be written";
        return false;
    }
    CPixelBuffer picture;
    std::vector<std::uint8_t> bytes;
    // Resolutions are cut to whole dots per inch.
    const CEncodeOptions options{jpegQuality, int(xDpi), int(yDpi)};
    // Each step sets lastError on failure and stops the chain, so no file is written unless
    // encoding succeeded.
    return ToPixelBuffer(picture, lastError) && codec->Encode(picture, options, bytes, lastError) &&
           CFileBytes::Write(path, bytes, lastError);
}

// ---- geometry

void CxImage::Deliver(CxImage& result, CxImage* destination) {
    result.type = type;
    result.transIndex = transIndex;
    result.transColour = transColour;
    result.alphaMax = alphaMax;
    result.alphaPalette = alphaPalette;
    result.jpegQuality = jpegQuality;
    result.xDpi = xDpi;
    result.yDpi = yDpi;
    if (destination)
        *destination = std::move(result);
    else
        *this = std::move(result);
}

// The interpolation argument is unused. Shrinking a 24-bit picture in both directions uses the
// area average; every other case, including enlarging and indexed depths, uses bilinear sampling,
// while alpha is resampled by nearest neighbour. Example: 100 to 40 columns gives xScale 2.5, and
// output column 3 takes alpha from source column 7.
bool CxImage::Resample(long w, long h, int, CxImage* destination) {
    if (!IsValid() || w <= 0 || h <= 0)
        return false;
    // Same size: nothing is computed, and only a destination receives a copy.
    if (w == long(width) && h == long(height)) {
        if (destination)
            *destination = *this;
        return true;
    }
    // Refused before the casts below could cut a long size down to one that fits.
    std::string sizeError;
    if (!CPixelBuffer::CheckSize(std::int64_t{w}, std::int64_t{h}, sizeError)) {
        lastError = "CxImage::Create can't allocate memory";
        return false;
    }
    const float xScale = float(width) / float(w);
    const float yScale = float(height) / float(h);
    CxImage result;
    if (!result.Create(std::uint32_t(w), std::uint32_t(h), bpp, type)) {
        lastError = result.lastError;
        return false;
    }
    result.palette = palette;
    if (bpp == 24 && w < long(width) && h < long(height)) {
        if (!ResampleShrink24(result, w, h, xScale, yScale))
            return false;
    } else {
        ResampleBilinear(result, w, h, xScale, yScale);
    }
    if (AlphaIsValid()) {
        result.AlphaCreate();
        for (long y = 0; y < h; ++y)
            for (long x = 0; x < w; ++x)
                result.AlphaSet(x, y, AlphaGet(long(float(x) * xScale), long(float(y) * yScale)));
    }
    Deliver(result, destination);
    return true;
}

// Area average in integer thousandths: every source pixel adds to the result pixels it overlaps,
// split by its overlap; two accumulator rows (current and carry) are all the memory it takes.
bool CxImage::ResampleShrink24(CxImage& result, long w, long h, float xScale, float yScale) const {
    // current collects the output row being built and carry the shares that belong to the next
    // output row.
    const std::size_t accuSize = static_cast<std::size_t>(3 * w + 3);
    std::vector<std::int64_t> current, carry;
    try {
        current.assign(accuSize, 0);
        carry.assign(accuSize, 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Each output pixel collects xScale * yScale source pixels at 1000 per whole pixel, so
    // dividing by that area in thousandths gives the average; at xScale = yScale = 2.5 the divisor
    // is 6250.
    const auto divisor = std::max<std::int64_t>(1, static_cast<std::int64_t>(1000.0f * xScale * yScale));
    long ey = 0;
    // Accumulators hold w + 1 pixels; a split at the very end may reach one past, which is dropped.
    const auto add = [&](std::vector<std::int64_t>& row, long ex, int c, std::int64_t value) {
        if (ex <= w)
            row[static_cast<std::size_t>(3 * ex + c)] += value;
    };
    const auto store = [&](long ex, const std::vector<std::int64_t>& row) {
        if (ex >= w || ey >= h)
            return;
        std::uint8_t* out = result.PixelAt(ex, ey);
        for (int c = 0; c < 3; ++c)
            out[c] = ToByte(row[static_cast<std::size_t>(3 * ex + c)] / divisor);
    };
    // endX and endY mark where the current output column and row end in source coordinates,
    // starting at scale - 1. Example at xScale 2.5: columns 0 and 1 go wholly to output 0, column
    // 2 splits 500 / 500 between outputs 0 and 1 and moves endX to 4.0, and column 4 (wx 0) goes
    // wholly to output 1, which ends with 2.5 pixels like output 0.
    float endY = yScale - 1;
    for (long y = 0; y < long(height); ++y) {
        const std::uint8_t* source = PixelAt(0, y);
        float endX = xScale - 1;
        long ex = 0;
        // Rows lying wholly inside the current output row only accumulate; nothing is stored until
        // a row crosses endY.
        if (float(y) < endY) {
            for (long x = 0; x < long(width); ++x) {
                const std::uint8_t* v = source + x * 3;
                if (float(x) < endX) {
                    for (int c = 0; c < 3; ++c)
                        add(current, ex, c, v[c] * 1000);
                } else {
                    const auto wx = static_cast<std::int64_t>((float(x) - endX) * 1000);
                    for (int c = 0; c < 3; ++c) {
                        add(current, ex, c, v[c] * (1000 - wx));
                        add(current, ex + 1, c, v[c] * wx);
                    }
                    endX += xScale;
                    ++ex;
                }
            }
            continue;
        }
        // A crossing row splits its weight: 1000 - wy stays in current, which is then complete,
        // and wy goes to carry for the next output row.
        const auto wy = static_cast<std::int64_t>((float(y) - endY) * 1000);
        for (long x = 0; x < long(width); ++x) {
            const std::uint8_t* v = source + x * 3;
            if (float(x) < endX) {
                for (int c = 0; c < 3; ++c) {
                    add(current, ex, c, v[c] * (1000 - wy));
                    add(carry, ex, c, v[c] * wy);
                }
            } else {
                const auto wx = static_cast<std::int64_t>((float(x) - endX) * 1000);
                for (int c = 0; c < 3; ++c)
                    add(current, ex, c, (1000 - wy) * (1000 - wx) * v[c] / 1000);
                // The output pixel is final after this share, so it is stored before the remaining
                // three shares go to its neighbours.
                store(ex, current);
                for (int c = 0; c < 3; ++c) {
                    add(carry, ex, c, (wy * (1000 - wx)) * v[c] / 1000);
                    add(current, ex + 1, c, ((1000 - wy) * wx) * v[c] / 1000);
                    add(carry, ex + 1, c, (wy * wx) * v[c] / 1000);
                }
                endX += xScale;
                ++ex;
            }
        }
        if (ex < w)  // rounding left the last pixel of the row unfinished
            store(ex, current);
        // carry becomes the next row's accumulator, and the old current is cleared for reuse as
        // carry.
        std::swap(current, carry);
        std::fill(carry.begin(), carry.end(), 0);
        endY += yScale;
        ++ey;
    }
    if (ey < h)  // rounding left the last row unfinished
        for (long ex = 0; ex < w; ++ex)
            store(ex, current);
    return true;
}

// Each output pixel maps to source position (x * xScale, y * yScale) and mixes the four neighbours
// by distance, the right and lower neighbours clamped to the last column and row. The result is
// truncated, not rounded: halfway between 100 and 200 gives 150. Indexed pictures read palette
// colours and store the nearest entry of the copied palette.
void CxImage::ResampleBilinear(CxImage& result, long w, long h, float xScale, float yScale) const {
    const long maxX = long(width) - 1, maxY = long(height) - 1;
    for (long y = 0; y < h; ++y) {
        const float fy = float(y) * yScale;
        const long y0 = std::min(long(fy), maxY), y1 = std::min(maxY, y0 + 1);
        const float dy = fy - float(y0);
        for (long x = 0; x < w; ++x) {
            const float fx = float(x) * xScale;
            const long x0 = std::min(long(fx), maxX), x1 = std::min(maxX, x0 + 1);
            const float dx = fx - float(x0);
            std::uint8_t p00[3], p01[3], p10[3], p11[3];
            const auto fetch = [&](long px, long py, std::uint8_t* out) {
                if (bpp == 24) {
                    std::memcpy(out, PixelAt(px, py), 3);
                } else {
                    const RGBQUAD c = GetPixelColor(px, py);
                    out[0] = c.rgbBlue;
                    out[1] = c.rgbGreen;
                    out[2] = c.rgbRed;
                }
            };
            fetch(x0, y0, p00);
            fetch(x0, y1, p01);
            fetch(x1, y0, p10);
            fetch(x1, y1, p11);
            std::uint8_t value[3];
            for (int c = 0; c < 3; ++c)
                value[c] = static_cast<std::uint8_t>((1 - dx) * ((1 - dy) * p00[c] + dy * p01[c]) +
                                                     dx * ((1 - dy) * p10[c] + dy * p11[c]));
            if (bpp == 24)
                std::memcpy(result.PixelAt(x, y), value, 3);
            else
                result.SetPixelIndex(x, y, result.GetNearestIndex(RGBQUAD{value[0], value[1], value[2], 0}));
        }
    }
}

// Coordinates count from the top, with right and bottom exclusive; they are clamped to the picture
// and may come in either order. Example: height 100, top 10 and bottom 30 keep stored rows 70 to
// 89, which are top-down rows 29 to 10.
bool CxImage::Crop(long left, long top, long right, long bottom, CxImage* destination) {
    if (!IsValid())
        return false;
    const long W = long(width), H = long(height);
    left = std::clamp(left, 0L, W);
    right = std::clamp(right, 0L, W);
    top = std::clamp(top, 0L, H);
    bottom = std::clamp(bottom, 0L, H);
    const long x0 = std::min(left, right), x1 = std::max(left, right);
    const long t0 = std::min(top, bottom), t1 = std::max(top, bottom);
    if (x0 == x1 || t0 == t1) {
        lastError = "CxImage::Crop : empty area";
        return false;
    }
    CxImage result;
    if (!result.Create(std::uint32_t(x1 - x0), std::uint32_t(t1 - t0), bpp, type)) {
        lastError = result.lastError;
        return false;
    }
    result.palette = palette;
    const long firstRow = H - t1;  // bottom-up row of the kept area's bottom line
    for (long y = 0; y < long(result.height); ++y) {
        // Whole bytes are copied at 8 and 24 bits; 1 and 4 bits go pixel by pixel because x0 may
        // fall inside a byte.
        if (bpp == 24 || bpp == 8) {
            const long bytes = bpp / 8;
            std::memcpy(result.GetBits(std::uint32_t(y)), GetBits(std::uint32_t(firstRow + y)) + x0 * bytes,
                        static_cast<std::size_t>((x1 - x0) * bytes));
        } else {
            for (long x = x0; x < x1; ++x)
                result.SetPixelIndex(x - x0, y, GetPixelIndex(x, firstRow + y));
        }
    }
    if (AlphaIsValid()) {
        result.AlphaCreate();
        for (long y = 0; y < long(result.height); ++y)
            std::memcpy(&result.alpha[static_cast<std::size_t>(y) * result.width],
                        &alpha[static_cast<std::size_t>(firstRow + y) * width + x0], static_cast<std::size_t>(x1 - x0));
    }
    Deliver(result, destination);
    return true;
}

// map returns the source position for each destination position, both in stored row order; the
// destination is filled tile by tile, BLOCK pixels a side.
template <typename Map>
bool CxImage::Turn(std::uint32_t newWidth, std::uint32_t newHeight, Map map, CxImage* destination) {
    if (!IsValid())
        return false;
    CxImage result;
    if (!result.Create(newWidth, newHeight, bpp, type)) {
        lastError = result.lastError;
        return false;
    }
    result.palette = palette;
    const bool withAlpha = AlphaIsValid();
    if (withAlpha)
        result.AlphaCreate();
    const long W = long(newWidth), H = long(newHeight);
    for (long by = 0; by < H; by += BLOCK) {
        for (long bx = 0; bx < W; bx += BLOCK) {
            const long yEnd = std::min(H, by + BLOCK), xEnd = std::min(W, bx + BLOCK);
            for (long y = by; y < yEnd; ++y) {
                for (long x = bx; x < xEnd; ++x) {
                    const auto [sx, sy] = map(x, y);
                    if (bpp == 24)
                        std::memcpy(result.PixelAt(x, y), PixelAt(sx, sy), 3);
                    else
                        result.SetPixelIndex(x, y, GetPixelIndex(sx, sy));
                    if (withAlpha)
                        result.alpha[static_cast<std::size_t>(y) * newWidth + x] =
                            alpha[static_cast<std::size_t>(sy) * width + sx];
                }
            }
        }
    }
    Deliver(result, destination);
    return true;
}

// Destination (x, y) reads source (y, height - 1 - x): in a 4 by 2 source, destination (0, 0)
// reads source (0, 1).
bool CxImage::RotateLeft(CxImage* destination) {
    const long newWidth = long(height);
    return Turn(height, width, [&](long x, long y) { return std::pair<long, long>{y, newWidth - 1 - x}; },
                destination);
}

// Destination (x, y) reads source (width - 1 - y, x).
bool CxImage::RotateRight(CxImage* destination) {
    const long W = long(width);
    return Turn(height, width, [&](long x, long y) { return std::pair<long, long>{W - 1 - y, x}; }, destination);
}

bool CxImage::Rotate180(CxImage* destination) {
    const long W = long(width), H = long(height);
    return Turn(width, height, [&](long x, long y) { return std::pair<long, long>{W - 1 - x, H - 1 - y}; },
                destination);
}

// Works in place, swapping whole stored rows including padding, and the alpha rows alike; the
// middle row of an odd height stays put.
bool CxImage::Flip() {
    if (!IsValid())
        return false;
    std::vector<std::uint8_t> swap(rowBytes);
    for (std::uint32_t y = 0; y < height / 2; ++y) {
        std::uint8_t* a = GetBits(y);
        std::uint8_t* b = GetBits(height - 1 - y);
        std::memcpy(swap.data(), a, rowBytes);
        std::memcpy(a, b, rowBytes);
        std::memcpy(b, swap.data(), rowBytes);
    }
    if (AlphaIsValid())
        for (std::uint32_t y = 0; y < height / 2; ++y)
            std::swap_ranges(alpha.begin() + std::ptrdiff_t(y) * width, alpha.begin() + std::ptrdiff_t(y + 1) * width,
                             alpha.begin() + std::ptrdiff_t(height - 1 - y) * width);
    return true;
}

// Swaps pixels across the vertical centre line in place; indexed depths go through the index
// accessors because pixels share bytes.
bool CxImage::Mirror() {
    if (!IsValid())
        return false;
    const long W = long(width);
    for (long y = 0; y < long(height); ++y) {
        for (long x = 0; x < W / 2; ++x) {
            const long m = W - 1 - x;
            if (bpp == 24) {
                std::uint8_t* a = PixelAt(x, y);
                std::uint8_t* b = PixelAt(m, y);
                std::swap_ranges(a, a + 3, b);
            } else {
                const std::uint8_t left = GetPixelIndex(x, y);
                SetPixelIndex(x, y, GetPixelIndex(m, y));
                SetPixelIndex(m, y, left);
            }
        }
        if (AlphaIsValid())
            std::reverse(alpha.begin() + std::ptrdiff_t(y) * W, alpha.begin() + std::ptrdiff_t(y + 1) * W);
    }
    return true;
}

// ---- compositing

bool CxImage::SeeThrough(long x, long y) const {
    // Without a transparent index nothing is see-through, even for a 24-bit picture with
    // transColour set.
    if (transIndex < 0)
        return false;
    if (bpp <= 8)
        return GetPixelIndex(x, y) == transIndex;
    return SameColour(GetPixelColor(x, y), transColour);
}

// Pastes the source over this picture (the paste operation is the only one there is). Positions
// outside the source are see-through only when the source has a transparent index; otherwise they
// read as black, like any pixel read outside a picture.
void CxImage::Mix(CxImage& source, int, long xOffset, long yOffset, bool) {
    if (!IsValid() || !source.IsValid())
        return;
    // Destination (x, y) takes source (x + xOffset, y + yOffset) in stored row order; the loop
    // runs from the destination's corner up to where the shifted source ends.
    const long xEnd = std::min(long(width), long(source.width) - xOffset);
    const long yEnd = std::min(long(height), long(source.height) - yOffset);
    const long sourceMax = source.alphaMax;
    for (long y = 0; y < yEnd; ++y) {
        for (long x = 0; x < xEnd; ++x) {
            const long sx = x + xOffset, sy = y + yOffset;
            if (source.Inside(sx, sy) ? source.SeeThrough(sx, sy) : source.transIndex >= 0)
                continue;
            const RGBQUAD c = source.GetPixelColor(sx, sy);
            if (!source.AlphaIsValid()) {
                SetPixelColor(x, y, c);
                continue;
            }
            // Source alpha is scaled by (alphaMax + 1) / 256, so alpha 128 at alphaMax 255 stays
            // 128; blending then divides by 256, so source 200 over destination 0 at alpha 128
            // gives 100.
            const long a = source.AlphaGet(sx, sy) * (sourceMax + 1) / 256;
            if (a == 0)
                continue;
            if (a == 255) {
                SetPixelColor(x, y, c);
                continue;
            }
            // Indexed destinations store the palette entry nearest to the blend.
            const RGBQUAD d = GetPixelColor(x, y);
            SetPixelColor(x, y,
                          RGBQUAD{static_cast<std::uint8_t>((c.rgbBlue * a + d.rgbBlue * (255 - a)) / 256),
                                  static_cast<std::uint8_t>((c.rgbGreen * a + d.rgbGreen * (255 - a)) / 256),
                                  static_cast<std::uint8_t>((c.rgbRed * a + d.rgbRed * (255 - a)) / 256), 0});
        }
    }
}

// The painter argument is unused; the text is rendered into a Qt mask and copied into the picture
// pixel by pixel, with y naming the top-down row that takes the mask's bottom line. Returns 0 when
// the picture is empty or rendering fails, 1 otherwise, including for empty text.
long CxImage::DrawString(QPainter*, long x, long y, const char* text, RGBQUAD colour, const char* face,
                         long fontHeight, long fontWeight, bool italic, bool underline, bool setAlpha) {
    if (!IsValid())
        return 0;
    if (!text || !*text)
        return 1;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        lastError = "CxImage::DrawString : fonts need a running GUI application";
        return 0;
    }
    QFont font;
    // At most 31 bytes of the face name are read.
    if (face && *face)
        font.setFamily(QString::fromUtf8(face, static_cast<qsizetype>(strnlen(face, 31))));
    // The sign of fontHeight is dropped and the size capped at 10000 pixels.
    if (fontHeight != 0)
        font.setPixelSize(int(std::min(std::labs(fontHeight), 10000L)));
    if (fontWeight > 0)
        font.setWeight(static_cast<QFont::Weight>(std::clamp(fontWeight, 1L, 1000L)));
    font.setItalic(italic);
    font.setUnderline(underline);
    const QString caption = QString::fromUtf8(text);
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs;
    // Measured inside a 2^20-pixel square so the box does not limit the text.
    const QRect measured = QFontMetrics(font).boundingRect(QRect(0, 0, 1 << 20, 1 << 20), flags, caption);
    const int textWidth = measured.width(), textHeight = measured.height();
    if (textWidth <= 0 || textHeight <= 0)
        return 1;
    // White on black, as wide as the text plus its height (room for italics).
    QImage mask(textWidth + textHeight, textHeight, QImage::Format_RGB888);
    if (mask.isNull()) {
        lastError = "CxImage::Create can't allocate memory";
        return 0;
    }
    mask.fill(Qt::black);
    {
        QPainter painter(&mask);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRect(0, 0, mask.width(), mask.height()), flags, caption);
    }
    const long H = long(height);
    const bool writeAlpha = setAlpha && AlphaIsValid();
    for (int j = 0; j < mask.height(); ++j) {
        const long topRow = y - (mask.height() - 1) + j;  // the block's bottom row lies on row y
        if (topRow < 0 || topRow >= H)
            continue;
        const long row = H - 1 - topRow;
        const std::uint8_t* m = mask.constScanLine(j);
        for (int i = 0; i < mask.width(); ++i) {
            // Any non-zero mask byte counts, so anti-aliased edge pixels get the full colour
            // rather than a blend.
            if (m[i * 3 + 2] == 0)  // blue
                continue;
            // Columns are not checked here; SetPixelColor's Inside test decides whether a pixel is
            // written.
            SetPixelColor(x + i, row, colour);
            // Alpha is written from colour.rgbReserved only when asked for and a plane already
            // exists.
            if (writeAlpha)
                AlphaSet(x + i, row, colour.rgbReserved);
        }
    }
    return 1;
}

// ---- drawing into a paint device

QImage CxImage::ToQImage(bool keyOutTransparent) const {
    // Keying gives ARGB32 with alpha 0 wherever the colour equals the key, which for indexed
    // pictures is the palette colour at transIndex, so other indices with that colour vanish too.
    // Otherwise the result is RGB888; rows are flipped to top-down either way.
    const bool keyed = keyOutTransparent && transIndex >= 0;
    const RGBQUAD key = bpp <= 8 ? GetPaletteColor(transIndex) : transColour;
    QImage image(int(width), int(height), keyed ? QImage::Format_ARGB32 : QImage::Format_RGB888);
    // A null image, from a failed allocation, is returned for the caller to check.
    if (image.isNull())
        return image;
    for (long y = 0; y < long(height); ++y) {
        std::uint8_t* out = image.scanLine(int(height - 1 - y));
        for (long x = 0; x < long(width); ++x) {
            const RGBQUAD c = GetPixelColor(x, y);
            if (keyed) {
                out[x * 4] = c.rgbBlue;
                out[x * 4 + 1] = c.rgbGreen;
                out[x * 4 + 2] = c.rgbRed;
                out[x * 4 + 3] = SameColour(c, key) ? 0 : 255;
            } else {
                out[x * 3] = c.rgbRed;
                out[x * 3 + 1] = c.rgbGreen;
                out[x * 3 + 2] = c.rgbBlue;
            }
        }
    }
    return image;
}

// A negative cx or cy draws at the picture's own width or height. Keyed pixels are composited over
// the target only when a transparent index exists; otherwise the image replaces the target area.
// Scaling is nearest neighbour, and the painter's state is restored afterwards.
long CxImage::Draw2(QPainter* context, long x, long y, long cx, long cy) const {
    if (!IsValid() || !context || !context->isActive())
        return 0;
    if (cx < 0)
        cx = long(width);
    if (cy < 0)
        cy = long(height);
    const QImage image = ToQImage(true);
    if (image.isNull())
        return 0;
    context->save();
    context->setRenderHint(QPainter::SmoothPixmapTransform, false);
    context->setCompositionMode(transIndex >= 0 ? QPainter::CompositionMode_SourceOver
                                                : QPainter::CompositionMode_Source);
    context->drawImage(QRect(int(x), int(y), int(cx), int(cy)), image);
    context->restore();
    return 1;
}

// Draws without transparency; SRCPAINT, SRCAND and SRCINVERT map to OR, AND and XOR raster
// operations, and any other code replaces the target area.
long CxImage::Stretch(QPainter* context, long x, long y, long cx, long cy, std::uint32_t rop) const {
    if (!IsValid() || !context || !context->isActive())
        return 0;
    const QImage image = ToQImage(false);
    if (image.isNull())
        return 0;
    QPainter::CompositionMode mode = QPainter::CompositionMode_Source;
    if (rop == SRCPAINT)
        mode = QPainter::RasterOp_SourceOrDestination;
    else if (rop == SRCAND)
        mode = QPainter::RasterOp_SourceAndDestination;
    else if (rop == SRCINVERT)
        mode = QPainter::RasterOp_SourceXorDestination;
    context->save();
    context->setRenderHint(QPainter::SmoothPixmapTransform, false);
    context->setCompositionMode(mode);
    context->drawImage(QRect(int(x), int(y), int(cx), int(cy)), image);
    context->restore();
    return 1;
}
