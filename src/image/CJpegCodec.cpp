/*
 * Reads and writes JPEG through libjpeg, with EXIF orientation and optional downscaling while
 * decoding. libjpeg reports fatal errors through error_exit, which here formats the message and
 * jumps back into RunDecode or RunEncode. Everything that must survive the jump lives in the
 * caller's Decompressor or Compressor, whose destructors free the libjpeg state. Decode reads
 * EXIF, may read the header to choose a scale of 1/8, 1/4 or 1/2 that still covers the requested
 * size, decodes at that scale, then rotates by the EXIF orientation.
 */
#include "image/CJpegCodec.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <jerror.h>

#include "image/CExifReader.h"
#include "image/ImageFormat.h"

namespace {

// libjpeg's own error handler ends the process; this one jumps back to the decode call instead.
struct JpegErrors {
    // This must stay the first member: OnError and OnMessage cast cinfo->err, which points here,
    // back to JpegErrors.
    jpeg_error_mgr manager{};
    std::jmp_buf jump{};
    char message[JMSG_LENGTH_MAX] = {};
    // Set by OnMessage and read by RunDecode's scanline loop.
    bool truncated = false;
};

void OnError(j_common_ptr cinfo) {
    auto* errors = reinterpret_cast<JpegErrors*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, errors->message);
    std::longjmp(errors->jump, 1);
}

void OnMessage(j_common_ptr cinfo, int level) {
    // Warnings about damaged data are tolerated, except running out of data: that is a cut file.
    if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF)
        reinterpret_cast<JpegErrors*>(cinfo->err)->truncated = true;
}

JpegErrors* InstallErrors(JpegErrors& errors) {
    jpeg_std_error(&errors.manager);
    errors.manager.error_exit = OnError;
    errors.manager.emit_message = OnMessage;
    return &errors;
}

// Owns the decompressor and everything that must outlive a jump out of libjpeg.
struct Decompressor {
    JpegErrors errors;
    jpeg_decompress_struct cinfo{};
    // Set right after jpeg_create_decompress, so the destructor destroys only what was created,
    // including after a jump.
    bool created = false;
    CPixelBuffer picture;
    std::string error;
    ~Decompressor() {
        if (created)
            jpeg_destroy_decompress(&cinfo);
    }
};

struct Compressor {
    JpegErrors errors;
    jpeg_compress_struct cinfo{};
    bool created = false;
    // Filled by jpeg_mem_dest during compression and freed by the destructor with std::free.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    ~Compressor() {
        if (created)
            jpeg_destroy_compress(&cinfo);
        std::free(buffer);
    }
};

void ConvertCmykRow(const std::uint8_t* in, std::uint8_t* out, int width, bool inverted) {
    for (int x = 0; x < width; ++x, in += 4, out += 3) {
        int c = in[0], m = in[1], y = in[2], k = in[3];
        // Without the Adobe marker, the values are flipped first, so both cases multiply amounts
        // of colour left rather than amounts of ink. For example, inverted c = 255 and k = 128
        // give 255 * 128 / 255 = 128.
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        out[0] = static_cast<std::uint8_t>(c * k / 255);
        out[1] = static_cast<std::uint8_t>(m * k / 255);
        out[2] = static_cast<std::uint8_t>(y * k / 255);
    }
}

// Only plain locals live here: libjpeg may jump back into this frame at any call.
bool RunDecode(Decompressor& d, std::span<const std::uint8_t> data, int denominator, bool headerOnly,
               std::vector<std::uint8_t>& cmykRow) {
    // The handler is installed before setjmp and before jpeg_create_decompress, so a failure in
    // any libjpeg call lands in the branch below.
    d.cinfo.err = &InstallErrors(d.errors)->manager;
    if (setjmp(d.errors.jump)) {
        d.error = std::string("JPEG: ") + d.errors.message;
        return false;
    }
    jpeg_create_decompress(&d.cinfo);
    d.created = true;
    jpeg_mem_src(&d.cinfo, data.data(), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&d.cinfo, TRUE);
    // The size is checked before any decompression buffer exists; ReadSize returns right after
    // this, so it gets the same limit.
    if (!CPixelBuffer::CheckSize(d.cinfo.image_width, d.cinfo.image_height, d.error))
        return false;
    if (headerOnly)
        return true;
    // CMYK and YCCK are read as CMYK and converted row by row; every other colour space is decoded
    // by libjpeg straight to RGB.
    const bool cmyk = d.cinfo.jpeg_color_space == JCS_CMYK || d.cinfo.jpeg_color_space == JCS_YCCK;
    d.cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGB;
    d.cinfo.scale_num = 1;
    // The denominator scales the output; output_width and output_height are known only after
    // jpeg_start_decompress.
    d.cinfo.scale_denom = static_cast<unsigned>(denominator);
    jpeg_start_decompress(&d.cinfo);
    const int width = static_cast<int>(d.cinfo.output_width);
    const int height = static_cast<int>(d.cinfo.output_height);
    if (!d.picture.Allocate(width, height, CPixelBuffer::RGB24, d.error))
        return false;
    if (cmyk)
        cmykRow.resize(static_cast<std::size_t>(width) * 4);
    while (d.cinfo.output_scanline < d.cinfo.output_height) {
        // Once libjpeg has warned that the data ran out, no more rows are read.
        if (d.errors.truncated)
            break;
        const int y = static_cast<int>(d.cinfo.output_scanline);
        if (cmyk) {
            JSAMPROW row = cmykRow.data();
            jpeg_read_scanlines(&d.cinfo, &row, 1);
            ConvertCmykRow(cmykRow.data(), d.picture.Row(y), width, d.cinfo.saw_Adobe_marker);
        } else {
            JSAMPROW rows[4];
            // Up to four rows per call, never past the last row. libjpeg may return fewer, and the
            // loop resumes from output_scanline.
            const int count = std::min<int>(4, height - y);
            for (int i = 0; i < count; ++i)
                rows[i] = d.picture.Row(y + i);
            jpeg_read_scanlines(&d.cinfo, rows, static_cast<JDIMENSION>(count));
        }
    }
    // A cut file fails even though some rows were decoded; d.picture is then never moved out.
    if (d.errors.truncated) {
        d.error = "JPEG: the file is truncated";
        return false;
    }
    return true;
}

bool RunEncode(Compressor& c, const CPixelBuffer& picture, const CEncodeOptions& options) {
    c.cinfo.err = &InstallErrors(c.errors)->manager;
    // Unlike RunDecode, no message is copied here; Encode reads errors.message itself.
    if (setjmp(c.errors.jump))
        return false;
    jpeg_create_compress(&c.cinfo);
    c.created = true;
    jpeg_mem_dest(&c.cinfo, &c.buffer, &c.size);
    c.cinfo.image_width = static_cast<JDIMENSION>(picture.Width());
    c.cinfo.image_height = static_cast<JDIMENSION>(picture.Height());
    c.cinfo.input_components = picture.BytesPerPixel();
    // ARGB32 buffers store B,G,R,A, so BGRA matches their bytes and needs no copy.
    c.cinfo.in_color_space = picture.HasAlpha() ? JCS_EXT_BGRA : JCS_EXT_RGB;
    // The defaults depend on in_color_space, so it has to be set first; the quality and density
    // settings below then override them.
    jpeg_set_defaults(&c.cinfo);
    jpeg_set_quality(&c.cinfo, std::clamp(options.quality, 1, 100), TRUE);
    // A density unit of 1 means dots per inch; the values are clamped so they fit UINT16.
    c.cinfo.density_unit = 1;
    c.cinfo.X_density = static_cast<UINT16>(std::clamp(options.xDpi, 1, 65535));
    c.cinfo.Y_density = static_cast<UINT16>(std::clamp(options.yDpi, 1, 65535));
    jpeg_start_compress(&c.cinfo, TRUE);
    while (c.cinfo.next_scanline < c.cinfo.image_height) {
        // The row is only read, but JSAMPROW is not const.
        JSAMPROW row = const_cast<JSAMPROW>(picture.Row(static_cast<int>(c.cinfo.next_scanline)));
        jpeg_write_scanlines(&c.cinfo, &row, 1);
    }
    jpeg_finish_compress(&c.cinfo);
    return true;
}

}  // namespace

int CJpegCodec::Format() const { return CXIMAGE_FORMAT_JPG; }

bool CJpegCodec::Detect(std::span<const std::uint8_t> data) const {
    return data.size() >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

int CJpegCodec::ChooseScale(int width, int height, int coverWidth, int coverHeight) {
    // With no cover size at all, the picture decodes at full size.
    if (coverWidth <= 0 && coverHeight <= 0)
        return 1;
    // The largest reduction that still covers both sides wins. For 4000x3000 with cover 800x600,
    // /8 gives 500x375, which is too small, and /4 gives 1000x750, so 4 is chosen. A side of zero
    // or less is always covered.
    for (int denominator : {8, 4, 2}) {
        const int w = (width + denominator - 1) / denominator;
        const int h = (height + denominator - 1) / denominator;
        if (w >= coverWidth && h >= coverHeight)
            return denominator;
    }
    return 1;
}

bool CJpegCodec::ReadSize(std::span<const std::uint8_t> data, int& width, int& height, std::string& error) {
    Decompressor d;
    std::vector<std::uint8_t> unused;
    // Only the header is read, so this costs no pixel decoding.
    if (!RunDecode(d, data, 1, true, unused)) {
        error = d.error;
        return false;
    }
    width = static_cast<int>(d.cinfo.image_width);
    height = static_cast<int>(d.cinfo.image_height);
    return true;
}

bool CJpegCodec::ReadUprightSize(std::span<const std::uint8_t> data, int& width, int& height,
                                 std::string& error) {
    int storedWidth = 0, storedHeight = 0;
    if (!ReadSize(data, storedWidth, storedHeight, error))
        return false;
    CExifReader exif;
    exif.Parse(CExifReader::FindInJpeg(data));
    // A picture stored on its side reports its sides swapped.
    width = exif.Sideways() ? storedHeight : storedWidth;
    height = exif.Sideways() ? storedWidth : storedHeight;
    return true;
}

bool CJpegCodec::DecodeScaled(std::span<const std::uint8_t> data, int denominator, CPixelBuffer& out,
                              std::string& error) {
    Decompressor d;
    std::vector<std::uint8_t> cmykRow;
    if (!RunDecode(d, data, denominator, false, cmykRow)) {
        error = d.error;
        return false;
    }
    out = std::move(d.picture);
    return true;
}

bool CJpegCodec::Decode(std::span<const std::uint8_t> data, const CDecodeOptions& options, CPixelBuffer& out,
                        std::string& error) const {
    CExifReader exif;
    exif.Parse(CExifReader::FindInJpeg(data));
    int denominator = 1;
    // The header is read for a scale only when a cover size is asked for; otherwise the picture
    // decodes at full size.
    if (options.coverWidth > 0 || options.coverHeight > 0) {
        int width = 0, height = 0;
        if (!ReadSize(data, width, height, error))
            return false;
        // The cover size is upright; a picture stored on its side covers it with swapped sides.
        const bool sideways = exif.Sideways();
        denominator = ChooseScale(width, height, sideways ? options.coverHeight : options.coverWidth,
                                  sideways ? options.coverWidth : options.coverHeight);
    }
    CPixelBuffer picture;
    // Orientation is applied to the already scaled picture.
    if (!DecodeScaled(data, denominator, picture, error) || !picture.ApplyOrientation(exif.orientation, error))
        return false;
    out = std::move(picture);
    return true;
}

bool CJpegCodec::Encode(const CPixelBuffer& picture, const CEncodeOptions& options, std::vector<std::uint8_t>& out,
                        std::string& error) const {
    Compressor c;
    // An empty picture short-circuits before RunEncode, so no libjpeg message exists and the fixed
    // text is used; otherwise libjpeg's formatted message is reported.
    if (picture.Empty() || !RunEncode(c, picture, options)) {
        error = std::string("JPEG: ") + (c.errors.message[0] ? c.errors.message : "cannot write an empty picture");
        return false;
    }
    // The bytes are copied out of libjpeg's buffer, which the Compressor frees afterwards.
    out.assign(c.buffer, c.buffer + c.size);
    return true;
}
