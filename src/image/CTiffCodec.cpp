/*
 * Reads and writes TIFF pictures through libtiff, with all file access routed to a TiffMemory
 * object. The read, write, seek and size callbacks move one position over either the input span or
 * a growing output vector, and the error handler keeps the first libtiff message there for the
 * codec to report. Decode lets libtiff's RGBA reader convert the stored layout to packed pixels,
 * copies them into a CPixelBuffer and then applies the orientation tag. Encode writes 8-bit RGB or
 * RGBA scanlines with LZW and a horizontal predictor into the vector. Small holder structs release
 * the libtiff handle, open options and RGBA reader on every return path.
 */
#include "image/CTiffCodec.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include <tiffio.h>

#include "image/ImageFormat.h"

namespace {

// The bytes libtiff reads or writes, standing in for a file.
struct TiffMemory {
    // Bytes to decode; read only while output is null.
    std::span<const std::uint8_t> input;
    // Set only when encoding; reads, seeks and the size then all refer to this vector instead of
    // input, so libtiff can read back what it has already written.
    std::vector<std::uint8_t>* output = nullptr;
    // Offset shared by the read, write and seek callbacks; it may sit past the end after a seek,
    // where reads return 0 bytes and a write zero-fills the gap through resize.
    toff_t position = 0;
    // First message libtiff reported, empty if none; the codec prefers it over its own generic
    // messages.
    std::string error;

    toff_t Size() const { return output ? output->size() : input.size(); }
};

// Copies at most the bytes left after position; at or past the end, or for a non-positive length,
// it returns 0. Example: size 100, position 90, length 32 copies 10 bytes and leaves position at
// 100.
tmsize_t ReadProc(thandle_t handle, void* out, tmsize_t length) {
    auto* m = static_cast<TiffMemory*>(handle);
    if (length <= 0 || m->position >= m->Size())
        return 0;
    const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(length), m->Size() - m->position);
    const std::uint8_t* from = m->output ? m->output->data() : m->input.data();
    std::memcpy(out, from + m->position, count);
    m->position += count;
    return static_cast<tmsize_t>(count);
}

// Refuses with -1 while decoding; otherwise grows the vector so position + length fits, then
// overwrites from position. Example: size 10, position 8, length 4 resizes to 12 and leaves
// position at 12.
tmsize_t WriteProc(thandle_t handle, void* in, tmsize_t length) {
    auto* m = static_cast<TiffMemory*>(handle);
    if (!m->output || length < 0)
        return -1;
    const std::size_t end = static_cast<std::size_t>(m->position) + static_cast<std::size_t>(length);
    if (end > m->output->size())
        m->output->resize(end);
    std::memcpy(m->output->data() + m->position, in, static_cast<std::size_t>(length));
    m->position = end;
    return length;
}

// SEEK_SET, and any other whence value, counts from 0. An offset or result beyond 2^40 bytes
// returns -1 and leaves the position unchanged.
toff_t SeekProc(thandle_t handle, toff_t offset, int whence) {
    auto* m = static_cast<TiffMemory*>(handle);
    toff_t base = whence == SEEK_CUR ? m->position : whence == SEEK_END ? m->Size() : 0;
    if (offset > (toff_t{1} << 40) || base + offset > (toff_t{1} << 40))
        return static_cast<toff_t>(-1);
    m->position = base + offset;
    return m->position;
}

// The memory object belongs to the caller, so closing releases nothing; mapping is reported as
// unavailable.
int CloseProc(thandle_t) { return 0; }
toff_t SizeProc(thandle_t handle) { return static_cast<TiffMemory*>(handle)->Size(); }
int MapProc(thandle_t, void**, toff_t*) { return 0; }
void UnmapProc(thandle_t, void*, toff_t) {}

// libtiff prints to stderr by default; ours keeps the first error on the memory object.
int OnError(TIFF*, void* user, const char* module, const char* format, va_list args) {
    auto* m = static_cast<TiffMemory*>(user);
    if (m->error.empty()) {
        // Text longer than 511 characters is cut by vsnprintf; the module name, when given, goes
        // before it.
        char text[512];
        std::vsnprintf(text, sizeof text, format, args);
        m->error = std::string("TIFF: ") + (module ? std::string(module) + ": " : "") + text;
    }
    return 1;
}

// Warnings are discarded and never make a decode or encode fail.
int OnWarning(TIFF*, void*, const char*, const char*, va_list) { return 1; }

// Owns the libtiff open options for the length of one Open call.
struct TiffOptions {
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    ~TiffOptions() { TIFFOpenOptionsFree(options); }
};

// Closes the handle on scope exit; in Encode this happens at the end of the inner block, so any
// error raised while closing is still seen by the check after it.
struct TiffFile {
    TIFF* tif = nullptr;
    ~TiffFile() {
        if (tif)
            TIFFClose(tif);
    }
};

// Ends the RGBA reader only after Begin has succeeded, as marked by begun.
struct RgbaImage {
    TIFFRGBAImage image{};
    bool begun = false;
    ~RgbaImage() {
        if (begun)
            TIFFRGBAImageEnd(&image);
    }
};

// Single allocations inside libtiff are capped at 512 << 20 bytes, and both message handlers get
// the memory object as their user pointer. Returns null when libtiff rejects the data or the mode.
TIFF* Open(TiffMemory& memory, const char* mode) {
    TiffOptions options;
    TIFFOpenOptionsSetMaxSingleMemAlloc(options.options, 512 << 20);
    TIFFOpenOptionsSetErrorHandlerExtR(options.options, OnError, &memory);
    TIFFOpenOptionsSetWarningHandlerExtR(options.options, OnWarning, &memory);
    return TIFFClientOpenExt("memory", mode, &memory, ReadProc, WriteProc, SeekProc, CloseProc, SizeProc, MapProc,
                             UnmapProc, options.options);
}

}  // namespace

int CTiffCodec::Format() const { return CXIMAGE_FORMAT_TIF; }

// Needs the byte-order mark followed by the version word in that byte order: 42 for classic TIFF
// or 43 for BigTIFF.
bool CTiffCodec::Detect(std::span<const std::uint8_t> data) const {
    if (data.size() < 8)
        return false;
    const bool little = data[0] == 'I' && data[1] == 'I' && (data[2] == 42 || data[2] == 43) && data[3] == 0;
    const bool big = data[0] == 'M' && data[1] == 'M' && data[2] == 0 && (data[3] == 42 || data[3] == 43);
    return little || big;
}

bool CTiffCodec::Decode(std::span<const std::uint8_t> data, const CDecodeOptions&, CPixelBuffer& out,
                        std::string& error) const {
    TiffMemory memory;
    memory.input = data;
    TiffFile file;
    file.tif = Open(memory, "rm");
    if (!file.tif) {
        error = memory.error.empty() ? "TIFF: not a readable file" : memory.error;
        return false;
    }
    std::uint32_t width = 0, height = 0;
    std::uint16_t orientation = ORIENTATION_TOPLEFT;
    TIFFGetField(file.tif, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(file.tif, TIFFTAG_IMAGELENGTH, &height);
    // A file without the tag counts as top-left, so no reorientation happens.
    TIFFGetFieldDefaulted(file.tif, TIFFTAG_ORIENTATION, &orientation);
    // Checked before the width * height raster below is allocated.
    if (!CPixelBuffer::CheckSize(width, height, error))
        return false;
    char message[1024] = {};
    RgbaImage rgba;
    if (!TIFFRGBAImageOK(file.tif, message) || !TIFFRGBAImageBegin(&rgba.image, file.tif, 1, message)) {
        error = std::string("TIFF: ") + message;
        return false;
    }
    rgba.begun = true;
    // Read the rows as stored; the orientation is applied below, all eight cases alike.
    rgba.image.req_orientation = ORIENTATION_TOPLEFT;
    // Overriding the file's value as well as the requested one is what keeps libtiff from flipping
    // rows on its own.
    rgba.image.orientation = ORIENTATION_TOPLEFT;
    const std::size_t count = static_cast<std::size_t>(width) * height;
    // nothrow turns a failed allocation into a returned error instead of an exception.
    std::unique_ptr<std::uint32_t[]> raster(new (std::nothrow) std::uint32_t[count]);
    if (!raster) {
        error = "CxImage::Create can't allocate memory";
        return false;
    }
    if (!TIFFRGBAImageGet(&rgba.image, raster.get(), width, height)) {
        error = memory.error.empty() ? "TIFF: the picture data is damaged" : memory.error;
        return false;
    }
    // An alpha sample makes the result ARGB32; otherwise libtiff's alpha byte is dropped.
    const bool alpha = rgba.image.alpha != 0;
    CPixelBuffer picture;
    if (!picture.Allocate(static_cast<int>(width), static_cast<int>(height),
                          alpha ? CPixelBuffer::ARGB32 : CPixelBuffer::RGB24, error))
        return false;
    // Each packed raster word is split with libtiff's getters: ARGB32 rows take blue, green, red,
    // alpha byte order, RGB24 rows red, green, blue.
    for (std::uint32_t y = 0; y < height; ++y) {
        const std::uint32_t* in = raster.get() + static_cast<std::size_t>(y) * width;
        std::uint8_t* row = picture.Row(static_cast<int>(y));
        for (std::uint32_t x = 0; x < width; ++x, ++in) {
            const std::uint32_t p = *in;
            if (alpha) {
                row[0] = static_cast<std::uint8_t>(TIFFGetB(p));
                row[1] = static_cast<std::uint8_t>(TIFFGetG(p));
                row[2] = static_cast<std::uint8_t>(TIFFGetR(p));
                row[3] = static_cast<std::uint8_t>(TIFFGetA(p));
                row += 4;
            } else {
                row[0] = static_cast<std::uint8_t>(TIFFGetR(p));
                row[1] = static_cast<std::uint8_t>(TIFFGetG(p));
                row[2] = static_cast<std::uint8_t>(TIFFGetB(p));
                row += 3;
            }
        }
    }
    // On failure out is left untouched, as on every other failure path.
    if (!picture.ApplyOrientation(orientation, error))
        return false;
    out = std::move(picture);
    return true;
}

bool CTiffCodec::Encode(const CPixelBuffer& picture, const CEncodeOptions& options, std::vector<std::uint8_t>& out,
                        std::string& error) const {
    if (picture.Empty()) {
        error = "Encode: empty picture";
        return false;
    }
    // Encoded into a local vector and moved to out only on success, so out keeps its contents
    // after any failure.
    std::vector<std::uint8_t> bytes;
    TiffMemory memory;
    memory.output = &bytes;
    bool ok = false;
    {
        TiffFile file;
        file.tif = Open(memory, "w");
        if (!file.tif) {
            error = memory.error.empty() ? "TIFF: cannot write" : memory.error;
            return false;
        }
        TIFF* tif = file.tif;
        // Alpha pictures get 4 samples per pixel, marked as unassociated (not premultiplied)
        // alpha; others get 3.
        const bool alpha = picture.HasAlpha();
        const int samples = alpha ? 4 : 3;
        TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, static_cast<std::uint32_t>(picture.Width()));
        TIFFSetField(tif, TIFFTAG_IMAGELENGTH, static_cast<std::uint32_t>(picture.Height()));
        TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, samples);
        TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
        TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
        TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
        TIFFSetField(tif, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
        // Resolutions are stored as given, in dots per inch.
        TIFFSetField(tif, TIFFTAG_XRESOLUTION, static_cast<float>(options.xDpi));
        TIFFSetField(tif, TIFFTAG_YRESOLUTION, static_cast<float>(options.yDpi));
        TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
        if (alpha) {
            const std::uint16_t extra[1] = {EXTRASAMPLE_UNASSALPHA};
            TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, extra);
        }
        TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tif, 0));
        std::vector<std::uint8_t> row(static_cast<std::size_t>(picture.Width()) * samples);
        ok = true;
        for (int y = 0; ok && y < picture.Height(); ++y) {
            const std::uint8_t* in = picture.Row(y);
            // ARGB32 rows hold blue, green, red, alpha, so red and blue swap for TIFF's RGBA
            // order; RGB24 rows are already red, green, blue and are copied whole.
            if (alpha) {
                for (int x = 0; x < picture.Width(); ++x) {
                    row[x * 4] = in[x * 4 + 2];
                    row[x * 4 + 1] = in[x * 4 + 1];
                    row[x * 4 + 2] = in[x * 4];
                    row[x * 4 + 3] = in[x * 4 + 3];
                }
            } else {
                std::memcpy(row.data(), in, row.size());
            }
            // The loop stops at the first row libtiff fails to write.
            ok = TIFFWriteScanline(tif, row.data(), static_cast<std::uint32_t>(y), 0) == 1;
        }
        // Flushing while the handle is still open lets a failed strip write show in ok.
        ok = ok && TIFFFlush(tif) == 1;
    }
    // A stored libtiff message fails the encode even when every call returned success, which also
    // covers errors raised by the close at the end of the block.
    if (!ok || !memory.error.empty()) {
        error = memory.error.empty() ? "TIFF: cannot write" : memory.error;
        return false;
    }
    out = std::move(bytes);
    return true;
}
