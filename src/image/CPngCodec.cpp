/*
 * Reads and writes PNG through libpng, swapping its default error handling for a longjmp back into
 * RunDecode or RunEncode. Decode and Encode each build a PngReader or PngWriter that holds the
 * libpng structures, the input span or output bytes, and the error text. The callbacks reach that
 * state through libpng's error and io pointers. RunDecode sets limits, has libpng turn every input
 * into 8-bit RGB or BGRA, allocates the CPixelBuffer and reads all rows straight into it.
 * RunEncode writes a buffer's rows as 8-bit RGB or RGBA with a resolution chunk.
 */
#include "image/CPngCodec.h"

#include <csetjmp>
#include <cstring>

#include <png.h>

#include "image/ImageFormat.h"

namespace {

// It lives in Decode's frame, so a longjmp out of a libpng call never skips its destructor. The
// destructor frees whichever of png and info was created, passing info only when it is non-null.
struct PngReader {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::span<const std::uint8_t> data;
    std::size_t position = 0;
    std::string error;
    CPixelBuffer picture;
    // Pointers to the picture's rows, in the form png_read_image takes.
    std::vector<png_bytep> rows;
    ~PngReader() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

struct PngWriter {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::vector<std::uint8_t> bytes;
    std::string error;
    ~PngWriter() { png_destroy_write_struct(&png, info ? &info : nullptr); }
};

// libpng's default handler prints and aborts; ours keeps the text and jumps back to the call.
void OnReadError(png_structp png, png_const_charp message) {
    static_cast<PngReader*>(png_get_error_ptr(png))->error = std::string("PNG: ") + message;
    // png_longjmp does not return: it lands on the setjmp in RunDecode, which then returns false.
    png_longjmp(png, 1);
}

void OnWriteError(png_structp png, png_const_charp message) {
    static_cast<PngWriter*>(png_get_error_ptr(png))->error = std::string("PNG: ") + message;
    png_longjmp(png, 1);
}

// Warnings are dropped; only errors stop the work.
void OnWarning(png_structp, png_const_charp) {}

void ReadBytes(png_structp png, png_bytep out, png_size_t length) {
    auto* reader = static_cast<PngReader*>(png_get_io_ptr(png));
    // Comparing against the bytes left, rather than adding to position, cannot overflow. E.g. with
    // 10 bytes left, a request for 12 raises png_error, which never comes back to the memcpy.
    if (length > reader->data.size() - reader->position)
        png_error(png, "the file is truncated");
    std::memcpy(out, reader->data.data() + reader->position, length);
    reader->position += length;
}

void WriteBytes(png_structp png, png_bytep in, png_size_t length) {
    auto* writer = static_cast<PngWriter*>(png_get_io_ptr(png));
    // Each piece libpng emits is appended, so bytes grows into the whole file.
    writer->bytes.insert(writer->bytes.end(), in, in + length);
}

// Nothing is buffered, so there is nothing to flush.
void Flush(png_structp) {}

bool RunDecode(PngReader& r) {
    // setjmp returns nonzero a second time when a handler jumps out of any libpng call below, with
    // the text already in r.error. It is set before the first libpng call that can fail, which is
    // what makes the jump target valid.
    if (setjmp(png_jmpbuf(r.png)))
        return false;
    png_set_read_fn(r.png, &r, ReadBytes);
    // While the header is read, libpng itself refuses sides over a million pixels and chunk
    // allocations over 64 MiB. CheckSize below then applies the buffer's own pixel limit.
    png_set_user_limits(r.png, 1'000'000, 1'000'000);
    png_set_chunk_malloc_max(r.png, 64u << 20);
    png_read_info(r.png, r.info);
    const png_uint_32 width = png_get_image_width(r.png, r.info);
    const png_uint_32 height = png_get_image_height(r.png, r.info);
    if (!CPixelBuffer::CheckSize(width, height, r.error))
        return false;
    const int colorType = png_get_color_type(r.png, r.info);
    // Alpha comes from the colour type or from a tRNS chunk, which png_set_expand turns into an
    // alpha channel; e.g. a palette picture with tRNS becomes ARGB32.
    const bool alpha = (colorType & PNG_COLOR_MASK_ALPHA) || png_get_valid(r.png, r.info, PNG_INFO_tRNS);
    // Palette and low-bit grey become 8-bit samples, 16-bit samples are cut to 8, and grey is
    // copied into three channels, so every input ends at 3 or 4 bytes a pixel.
    png_set_expand(r.png);
    png_set_strip_16(r.png);
    if (!(colorType & PNG_COLOR_MASK_COLOR))
        png_set_gray_to_rgb(r.png);
    if (alpha)
        png_set_bgr(r.png);  // B, G, R, A is the ARGB32 layout
    // Makes png_read_image run every interlace pass over the rows, so interlaced files need
    // nothing extra here.
    const int passes = png_set_interlace_handling(r.png);
    (void)passes;
    png_read_update_info(r.png, r.info);
    // Checks that the transforms gave exactly the layout the buffer expects; e.g. a 100-pixel-wide
    // picture with alpha must give 400 bytes a row. png_error jumps out, so nothing is allocated
    // after a mismatch.
    if (png_get_rowbytes(r.png, r.info) != static_cast<png_size_t>(width) * (alpha ? 4 : 3))
        png_error(r.png, "unsupported pixel layout");
    if (!r.picture.Allocate(static_cast<int>(width), static_cast<int>(height),
                            alpha ? CPixelBuffer::ARGB32 : CPixelBuffer::RGB24, r.error))
        return false;
    // Each pointer starts a row of the buffer; libpng writes only rowbytes into it, leaving the
    // stride padding alone.
    r.rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        r.rows[y] = r.picture.Row(static_cast<int>(y));
    png_read_image(r.png, r.rows.data());
    return true;
}

bool RunEncode(PngWriter& w, const CPixelBuffer& picture, const CEncodeOptions& options) {
    // The same kind of jump target as in RunDecode; OnWriteError puts the text in w.error.
    if (setjmp(png_jmpbuf(w.png)))
        return false;
    png_set_write_fn(w.png, &w, WriteBytes, Flush);
    png_set_IHDR(w.png, w.info, static_cast<png_uint_32>(picture.Width()), static_cast<png_uint_32>(picture.Height()),
                 8, picture.HasAlpha() ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Converts dots per inch to dots per metre in integer arithmetic; e.g. 300 dpi gives 300 *
    // 10000 / 254 = 11811.
    const auto perMetre = [](int dpi) { return static_cast<png_uint_32>(dpi * 10000 / 254); };
    png_set_pHYs(w.png, w.info, perMetre(options.xDpi), perMetre(options.yDpi), PNG_RESOLUTION_METER);
    png_write_info(w.png, w.info);
    // Set after png_write_info so that the BGRA rows of an ARGB32 buffer are written in the RGBA
    // order the file needs.
    if (picture.HasAlpha())
        png_set_bgr(w.png);
    for (int y = 0; y < picture.Height(); ++y)
        png_write_row(w.png, const_cast<png_bytep>(picture.Row(y)));
    png_write_end(w.png, nullptr);
    return true;
}

}  // namespace

int CPngCodec::Format() const { return CXIMAGE_FORMAT_PNG; }

bool CPngCodec::Detect(std::span<const std::uint8_t> data) const {
    // Fewer than 8 bytes cannot hold the signature, so png_sig_cmp is never asked to read past the
    // span.
    return data.size() >= 8 && png_sig_cmp(data.data(), 0, 8) == 0;
}

bool CPngCodec::Decode(std::span<const std::uint8_t> data, const CDecodeOptions&, CPixelBuffer& out,
                       std::string& error) const {
    PngReader r;
    r.data = data;
    // The reader's address becomes libpng's error pointer, which OnReadError uses to store the
    // text.
    r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &r, OnReadError, OnWarning);
    r.info = r.png ? png_create_info_struct(r.png) : nullptr;
    // Covers both png and info failing to be created.
    if (!r.info) {
        error = "CxImage::Create can't allocate memory";
        return false;
    }
    if (!RunDecode(r)) {
        error = r.error;
        return false;
    }
    // out changes only on success; on failure it keeps its earlier picture.
    out = std::move(r.picture);
    return true;
}

bool CPngCodec::Encode(const CPixelBuffer& picture, const CEncodeOptions& options, std::vector<std::uint8_t>& out,
                       std::string& error) const {
    PngWriter w;
    w.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &w, OnWriteError, OnWarning);
    w.info = w.png ? png_create_info_struct(w.png) : nullptr;
    // The || stops at the first failure. A failed create, an empty picture and a libpng error all
    // end here. Only a libpng error leaves text in w.error; the other two get the generic message.
    if (!w.info || picture.Empty() || !RunEncode(w, picture, options)) {
        error = w.error.empty() ? "PNG: cannot write the picture" : w.error;
        return false;
    }
    out = std::move(w.bytes);
    return true;
}
