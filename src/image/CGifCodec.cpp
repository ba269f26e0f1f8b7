/*
 * Decodes the first frame of a GIF and encodes a picture as a single-frame GIF, both through
 * giflib working on memory. ReadBytes and WriteBytes are giflib's input and output callbacks;
 * through UserData they reach a GifInput read position or an output vector. GifDecoder and
 * GifEncoder close giflib's handles on every return. Decoding walks records up to the first image,
 * keeping the transparent index of a graphics control extension before it, and paints that frame
 * onto a canvas the size of the logical screen. Encoding uses an exact palette when the picture
 * has few enough colours and quantizes otherwise, keeping index 255 for see-through pixels.
 */
#include "image/CGifCodec.h"

#include <algorithm>
#include <cstring>
#include <map>

#include <gif_lib.h>

#include "image/ImageFormat.h"

namespace {

struct GifInput {
    std::span<const std::uint8_t> data;
    std::size_t position = 0;
};

int ReadBytes(GifFileType* gif, GifByteType* out, int length) {
    auto* input = static_cast<GifInput*>(gif->UserData);
    // Near the end of the data this returns fewer bytes than asked, and giflib sees the shortfall
    // in the count; a negative length reads nothing.
    const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(std::max(length, 0)),
                                                    input->data.size() - input->position);
    std::memcpy(out, input->data.data() + input->position, count);
    input->position += count;
    return static_cast<int>(count);
}

int WriteBytes(GifFileType* gif, const GifByteType* in, int length) {
    auto* output = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    // The vector grows as needed, so the full length is always reported as written.
    output->insert(output->end(), in, in + length);
    return length;
}

struct GifDecoder {
    GifFileType* gif = nullptr;
    ~GifDecoder() {
        int ignored = 0;
        if (gif)
            DGifCloseFile(gif, &ignored);
    }
};

struct GifEncoder {
    GifFileType* gif = nullptr;
    ColorMapObject* map = nullptr;
    ~GifEncoder() {
        int ignored = 0;
        if (gif)
            EGifCloseFile(gif, &ignored);
        GifFreeMapObject(map);
    }
    // Closing writes the trailer; a failure there is a failed write.
    bool Close() {
        int error = 0;
        GifFileType* file = gif;
        gif = nullptr;
        return EGifCloseFile(file, &error) == GIF_OK;
    }
};

std::string GifError(int code) {
    const char* text = GifErrorString(code);
    return std::string("GIF: ") + (text ? text : "damaged file");
}

// Alpha canvases take blue, green, red and an opaque alpha; RGB24 canvases take red, green, blue.
// x and y must lie inside the canvas.
void PutPixel(CPixelBuffer& canvas, int x, int y, const GifColorType& colour, bool alpha) {
    std::uint8_t* p = canvas.Row(y) + x * canvas.BytesPerPixel();
    if (alpha) {
        p[0] = colour.Blue;
        p[1] = colour.Green;
        p[2] = colour.Red;
        p[3] = 255;
    } else {
        p[0] = colour.Red;
        p[1] = colour.Green;
        p[2] = colour.Blue;
    }
}

bool ReadFirstFrame(GifFileType* gif, CPixelBuffer& canvas, std::string& error) {
    // -1 means no transparency. A graphics control extension sets it for the image that follows.
    int transparent = -1;
    for (;;) {
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &record) != GIF_OK) {
            error = GifError(gif->Error);
            return false;
        }
        if (record == TERMINATE_RECORD_TYPE) {
            error = "GIF: the file holds no picture";
            return false;
        }
        if (record == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif, &code, &block) != GIF_OK) {
                error = GifError(gif->Error);
                return false;
            }
            // block[0] is the sub-block length. Bit 0 of the packed byte in block[1] flags a
            // transparent colour, whose index is block[4].
            if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4)
                transparent = (block[1] & 1) ? block[4] : -1;
            // The remaining sub-blocks must be consumed to reach the next record.
            while (block) {
                if (DGifGetExtensionNext(gif, &block) != GIF_OK) {
                    error = GifError(gif->Error);
                    return false;
                }
            }
            continue;
        }
        if (record != IMAGE_DESC_RECORD_TYPE)
            continue;
        if (DGifGetImageDesc(gif) != GIF_OK) {
            error = GifError(gif->Error);
            return false;
        }
        const GifImageDesc& frame = gif->Image;
        // A frame's local colour table takes precedence over the global one.
        const ColorMapObject* map = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
        if (!map || frame.Width <= 0 || frame.Height <= 0) {
            error = "GIF: the picture has no colour table or no size";
            return false;
        }
        // The canvas is the logical screen. A screen with no size falls back to the frame's right
        // and bottom edges: a frame 10 wide at left 5 gives a canvas 15 wide.
        int width = gif->SWidth, height = gif->SHeight;
        if (width <= 0 || height <= 0) {
            width = frame.Left + frame.Width;
            height = frame.Top + frame.Height;
        }
        // The frame's own size is checked too, since the line buffer below is sized from it.
        if (!CPixelBuffer::CheckSize(frame.Width, frame.Height, error))
            return false;
        // A transparent index makes an ARGB32 picture; otherwise it is RGB24.
        const bool alpha = transparent >= 0;
        CPixelBuffer picture;
        if (!picture.Allocate(width, height, alpha ? CPixelBuffer::ARGB32 : CPixelBuffer::RGB24, error))
            return false;
        // Where the frame leaves the screen uncovered: see-through, or the background colour.
        GifColorType background{0, 0, 0};
        // A background index outside the global table leaves the fill black.
        if (gif->SColorMap && gif->SBackGroundColor < gif->SColorMap->ColorCount)
            background = gif->SColorMap->Colors[gif->SBackGroundColor];
        for (int y = 0; y < height; ++y) {
            if (alpha)
                std::memset(picture.Row(y), 0, static_cast<std::size_t>(width) * 4);
            else
                for (int x = 0; x < width; ++x)
                    PutPixel(picture, x, y, background, false);
        }
        std::vector<GifPixelType> line(static_cast<std::size_t>(frame.Width));
        // Interlaced rows come as every 8th from 0, every 8th from 4, every 4th from 2, then every
        // 2nd from 1. A 10-row frame arrives as 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
        static const int starts[4] = {0, 4, 2, 1}, steps[4] = {8, 8, 4, 2};
        const int passes = frame.Interlace ? 4 : 1;
        for (int pass = 0; pass < passes; ++pass) {
            const int start = frame.Interlace ? starts[pass] : 0, step = frame.Interlace ? steps[pass] : 1;
            for (int row = start; row < frame.Height; row += step) {
                // Every line is read even when it falls off the canvas, so the decoder stays at
                // the right place in the data.
                if (DGifGetLine(gif, line.data(), frame.Width) != GIF_OK) {
                    error = GifError(gif->Error);
                    return false;
                }
                const int y = frame.Top + row;
                if (y < 0 || y >= height)
                    continue;
                for (int column = 0; column < frame.Width; ++column) {
                    const int x = frame.Left + column, index = line[static_cast<std::size_t>(column)];
                    // Transparent pixels keep what the canvas already holds, which is clear on
                    // alpha canvases.
                    if (x < 0 || x >= width || index == transparent)
                        continue;
                    static const GifColorType black{0, 0, 0};
                    // An index past the table's colour count draws black.
                    PutPixel(picture, x, y, index < map->ColorCount ? map->Colors[index] : black, alpha);
                }
            }
        }
        canvas = std::move(picture);
        return true;
    }
}

}  // namespace

int CGifCodec::Format() const { return CXIMAGE_FORMAT_GIF; }

bool CGifCodec::Detect(std::span<const std::uint8_t> data) const {
    return data.size() >= 6 && (std::memcmp(data.data(), "GIF87a", 6) == 0 || std::memcmp(data.data(), "GIF89a", 6) == 0);
}

bool CGifCodec::Decode(std::span<const std::uint8_t> data, const CDecodeOptions&, CPixelBuffer& out,
                       std::string& error) const {
    GifInput input{data};
    GifDecoder decoder;
    int code = 0;
    decoder.gif = DGifOpen(&input, ReadBytes, &code);
    if (!decoder.gif) {
        error = GifError(code);
        return false;
    }
    return ReadFirstFrame(decoder.gif, out, error);
}

bool CGifCodec::Encode(const CPixelBuffer& picture, const CEncodeOptions&, std::vector<std::uint8_t>& out,
                       std::string& error) const {
    // GIF stores sizes as 16-bit numbers.
    if (picture.Empty() || picture.Width() > 65535 || picture.Height() > 65535) {
        error = "Encode: GIF pictures are 1 to 65535 pixels a side";
        return false;
    }
    const int width = picture.Width(), height = picture.Height(), bpp = picture.BytesPerPixel();
    const std::size_t count = static_cast<std::size_t>(width) * height;
    // Packs a pixel as 0xRRGGBB, whichever byte order the picture has.
    const auto rgbAt = [&](int x, int y) {
        const std::uint8_t* p = picture.Row(y) + x * bpp;
        return picture.HasAlpha() ? (std::uint32_t{p[2]} << 16 | std::uint32_t{p[1]} << 8 | p[0])
                                  : (std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2]);
    };
    // Pixels with alpha under 128 become fully see-through; all others are written opaque.
    const auto clear = [&](int x, int y) { return picture.HasAlpha() && picture.Row(y)[x * 4 + 3] < 128; };

    // Index 255 stays free for the see-through colour when the picture has alpha.
    const int maxColours = picture.HasAlpha() ? 255 : 256;
    std::map<std::uint32_t, int> palette;
    // Counting stops once the palette holds one colour more than fits, which is enough to choose
    // quantization.
    for (int y = 0; y < height && static_cast<int>(palette.size()) <= maxColours; ++y)
        for (int x = 0; x < width && static_cast<int>(palette.size()) <= maxColours; ++x)
            if (!clear(x, y))
                palette.emplace(rgbAt(x, y), 0);

    std::vector<GifByteType> indexes(count);
    GifColorType colours[256] = {};
    if (static_cast<int>(palette.size()) <= maxColours) {
        int next = 0;
        // std::map iterates in ascending RGB order, so indexes follow colour value from 0 upward.
        for (auto& [rgb, index] : palette) {
            colours[next] = {static_cast<GifByteType>(rgb >> 16), static_cast<GifByteType>(rgb >> 8),
                             static_cast<GifByteType>(rgb)};
            index = next++;
        }
        // Clear pixels take index 255, and every other pixel takes its exact palette entry.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                indexes[static_cast<std::size_t>(y) * width + x] =
                    static_cast<GifByteType>(clear(x, y) ? 255 : palette[rgbAt(x, y)]);
    } else {
        // Too many colours: giflib's quantizer fills colours with at most size entries and writes
        // each pixel's index. Clear pixels' colours take part in it, then their indexes are
        // overwritten with 255.
        std::vector<GifByteType> red(count), green(count), blue(count);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const std::uint32_t rgb = rgbAt(x, y);
                const std::size_t i = static_cast<std::size_t>(y) * width + x;
                red[i] = static_cast<GifByteType>(rgb >> 16);
                green[i] = static_cast<GifByteType>(rgb >> 8);
                blue[i] = static_cast<GifByteType>(rgb);
            }
        int size = maxColours;
        if (GifQuantizeBuffer(static_cast<unsigned>(width), static_cast<unsigned>(height), &size, red.data(),
                              green.data(), blue.data(), indexes.data(), colours) != GIF_OK) {
            error = "Encode: GIF colour reduction failed";
            return false;
        }
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (clear(x, y))
                    indexes[static_cast<std::size_t>(y) * width + x] = 255;
    }

    std::vector<std::uint8_t> bytes;
    GifEncoder encoder;
    int code = 0;
    encoder.gif = EGifOpen(&bytes, WriteBytes, &code);
    // The map always has 256 entries; those past the used colours stay black.
    encoder.map = GifMakeMapObject(256, colours);
    if (!encoder.gif || !encoder.map) {
        error = GifError(code);
        return false;
    }
    // Selects GIF89a, which the graphics control extension needs.
    EGifSetGifVersion(encoder.gif, true);
    // 8 bits of colour resolution, background index 0 and the global colour table built above.
    bool ok = EGifPutScreenDesc(encoder.gif, width, height, 8, 0, encoder.map) == GIF_OK;
    if (ok && picture.HasAlpha()) {
        // 1 sets the transparent colour flag, the two zeros are the delay, and 255 is the
        // transparent index.
        const GifByteType control[4] = {1, 0, 0, 255};  // transparent colour flag, no delay, index 255
        ok = EGifPutExtension(encoder.gif, GRAPHICS_EXT_FUNC_CODE, 4, control) == GIF_OK;
    }
    // One frame covering the whole screen, not interlaced, using the global table.
    ok = ok && EGifPutImageDesc(encoder.gif, 0, 0, width, height, false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < height; ++y)
        ok = EGifPutLine(encoder.gif, &indexes[static_cast<std::size_t>(y) * width], width) == GIF_OK;
    if (!ok) {
        error = GifError(encoder.gif->Error);
        return false;
    }
    if (!encoder.Close()) {
        error = "Encode: GIF writing failed";
        return false;
    }
    out = std::move(bytes);
    return true;
}
