/*
 * Reads and writes HEIC and AVIF pictures through libheif, with one codec object per format
 * number. The small holder structs release each libheif object on every return path, and Failed
 * turns a libheif error into the shared error string. Decode runs the box check first, then reads
 * the file into a size-limited libheif context and decodes the primary image to 8-bit interleaved
 * RGB or RGBA. It then copies that into a CPixelBuffer, swapping red and blue for the four-byte
 * layout. Encode does the same copy the other way, encodes with the format's compressor and
 * collects the written file through WriteBytes into a vector.
 */
#include "image/CHeifCodec.h"

#include <algorithm>
#include <cstring>

#include <libheif/heif.h>

#include "image/CHeifBoxCheck.h"
#include "image/ImageFormat.h"

namespace {

// The context is allocated in the member initialiser, so it can be null; Decode and Encode test it
// before any other libheif call.
struct Context {
    heif_context* context = heif_context_alloc();
    ~Context() { heif_context_free(context); }
};

// Filled by heif_context_get_primary_image_handle or heif_context_encode_image, and released when
// the holder leaves scope, including on every early return.
struct Handle {
    heif_image_handle* handle = nullptr;
    ~Handle() { heif_image_handle_release(handle); }
};

struct Picture {
    heif_image* image = nullptr;
    ~Picture() { heif_image_release(image); }
};

// The options pointer can be null; Encode writes the orientation only when it is set and otherwise
// passes it on as it is.
struct EncodingOptions {
    heif_encoding_options* options = heif_encoding_options_alloc();
    ~EncodingOptions() { heif_encoding_options_free(options); }
};

struct Encoder {
    heif_encoder* encoder = nullptr;
    ~Encoder() {
        if (encoder)
            heif_encoder_release(encoder);
    }
};

// Returns true on failure so that calls chain with ||: the first failing call writes error and the
// later ones never run. A null message falls back to fixed text.
bool Failed(const heif_error& result, std::string& error) {
    if (result.code == heif_error_Ok)
        return false;
    error = std::string("HEIF: ") + (result.message ? result.message : "damaged file");
    return true;
}

// The writer callback: user is the vector handed to heif_context_write, and each chunk is appended
// in the order libheif writes it. It always reports success.
heif_error WriteBytes(heif_context*, const void* data, size_t size, void* user) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(user);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
    return heif_error{heif_error_Ok, heif_suberror_Unspecified, "ok"};
}

bool IsAvif(std::span<const std::uint8_t> data) {
    // The length passed is at most 1 << 20 = 1,048,576 bytes, which also keeps the int cast from
    // overflowing on a large span.
    const char* type = heif_get_file_mime_type(data.data(), static_cast<int>(std::min<std::size_t>(data.size(), 1 << 20)));
    return type && (std::strcmp(type, "image/avif") == 0 || std::strcmp(type, "image/avif-sequence") == 0);
}

// Any format number other than AVIF, the HEIF one included, gets HEVC.
heif_compression_format Compression(int format) {
    return format == CXIMAGE_FORMAT_AVIF ? heif_compression_AV1 : heif_compression_HEVC;
}

}  // namespace

const char* CHeifCodec::Name() const { return format == CXIMAGE_FORMAT_AVIF ? "AVIF" : "HEIF"; }

bool CHeifCodec::Detect(std::span<const std::uint8_t> data) const {
    // "ftyp" must be the box type at offset 4, right after the first box's four-byte size.
    if (data.size() < 12 || std::memcmp(&data[4], "ftyp", 4) != 0)
        return false;
    const int length = static_cast<int>(std::min<std::size_t>(data.size(), 1 << 20));
    if (heif_check_filetype(data.data(), length) != heif_filetype_yes_supported)
        return false;
    // This keeps the two objects apart. An AVIF file given to the HEIF object gives IsAvif true
    // and format-is-AVIF false, so true == false fails and only the AVIF object claims the file.
    return IsAvif(data) == (format == CXIMAGE_FORMAT_AVIF);
}

bool CHeifCodec::Decode(std::span<const std::uint8_t> data, const CDecodeOptions&, CPixelBuffer& out,
                        std::string& error) const {
    Context context;
    if (!context.context) {
        error = "CxImage::Create can't allocate memory";
        return false;
    }
    // The box check runs before libheif sees the bytes, because libheif sizes buffers from the
    // file's own numbers.
    if (!CHeifBoxCheck::Sound(data, error))
        return false;
    // libheif's own limit is set before the read, so it already applies while the file is parsed.
    heif_context_set_maximum_image_size_limit(context.context, 1'000'000);
    Handle handle;
    // The bytes are not copied, so data must stay valid for as long as context lives; it does,
    // because context is a local of this call.
    if (Failed(heif_context_read_from_memory_without_copy(context.context, data.data(), data.size(), nullptr), error) ||
        Failed(heif_context_get_primary_image_handle(context.context, &handle.handle), error))
        return false;
    // The size is checked from the handle before heif_decode_image, so an oversized picture is
    // refused before any pixels are allocated.
    if (!CPixelBuffer::CheckSize(heif_image_handle_get_width(handle.handle),
                                 heif_image_handle_get_height(handle.handle), error))
        return false;
    // alpha picks both the chroma libheif decodes to and the pixel type of the result.
    const bool alpha = heif_image_handle_has_alpha_channel(handle.handle);
    Picture picture;
    if (Failed(heif_decode_image(handle.handle, &picture.image, heif_colorspace_RGB,
                                 alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, nullptr),
               error))
        return false;
    int stride = 0;
    const std::uint8_t* plane = heif_image_get_plane_readonly(picture.image, heif_channel_interleaved, &stride);
    // The width and height of the decoded plane, not the handle's, size the buffer, so the copy
    // loop matches the plane exactly.
    const int width = heif_image_get_width(picture.image, heif_channel_interleaved);
    const int height = heif_image_get_height(picture.image, heif_channel_interleaved);
    // Only 8 bits per sample is accepted, because the copy below moves single bytes.
    if (!plane || heif_image_get_bits_per_pixel_range(picture.image, heif_channel_interleaved) != 8) {
        error = "HEIF: unsupported pixel layout";
        return false;
    }
    CPixelBuffer result;
    if (!result.Allocate(width, height, alpha ? CPixelBuffer::ARGB32 : CPixelBuffer::RGB24, error))
        return false;
    for (int y = 0; y < height; ++y) {
        // Rows start at y * stride, which can exceed the bytes of one row; the size_t product
        // avoids int overflow.
        const std::uint8_t* in = plane + static_cast<std::size_t>(y) * stride;
        std::uint8_t* row = result.Row(y);
        if (!alpha) {
            std::memcpy(row, in, static_cast<std::size_t>(width) * 3);
            continue;
        }
        // libheif gives R,G,B,A and the buffer stores B,G,R,A. For example, (10,20,30,255) becomes
        // 30,20,10,255.
        for (int x = 0; x < width; ++x, in += 4, row += 4) {
            row[0] = in[2];
            row[1] = in[1];
            row[2] = in[0];
            row[3] = in[3];
        }
    }
    // out is replaced only after the whole copy has succeeded.
    out = std::move(result);
    return true;
}

// This depends on whether the linked libheif has an HEVC or AV1 encoder.
bool CHeifCodec::CanEncode() const { return heif_have_encoder_for_format(Compression(format)) != 0; }

bool CHeifCodec::Encode(const CPixelBuffer& picture, const CEncodeOptions& options, std::vector<std::uint8_t>& out,
                        std::string& error) const {
    if (picture.Empty()) {
        error = "Encode: empty picture";
        return false;
    }
    Context context;
    Encoder encoder;
    if (!context.context ||
        Failed(heif_context_get_encoder_for_format(context.context, Compression(format), &encoder.encoder), error))
        return false;
    // Quality is clamped to 1..100: 0 becomes 1 and 150 becomes 100.
    heif_encoder_set_lossy_quality(encoder.encoder, std::clamp(options.quality, 1, 100));
    const bool alpha = picture.HasAlpha();
    Picture image;
    const int width = picture.Width(), height = picture.Height();
    // The image is created first and then given one 8-bit interleaved plane; the first of the two
    // calls to fail sets error.
    if (Failed(heif_image_create(width, height, heif_colorspace_RGB,
                                 alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, &image.image),
               error) ||
        Failed(heif_image_add_plane(image.image, heif_channel_interleaved, width, height, 8), error))
        return false;
    int stride = 0;
    std::uint8_t* plane = heif_image_get_plane(image.image, heif_channel_interleaved, &stride);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* in = picture.Row(y);
        std::uint8_t* row = plane + static_cast<std::size_t>(y) * stride;
        if (!alpha) {
            std::memcpy(row, in, static_cast<std::size_t>(width) * 3);
            continue;
        }
        // This reverses Decode's swap: the buffer's B,G,R,A becomes libheif's R,G,B,A.
        for (int x = 0; x < width; ++x, in += 4, row += 4) {
            row[0] = in[2];
            row[1] = in[1];
            row[2] = in[0];
            row[3] = in[3];
        }
    }
    EncodingOptions encoding;
    // Only the values 1..8 are written; anything else leaves the encoding options as allocated.
    if (encoding.options && options.orientation >= 1 && options.orientation <= 8)
        encoding.options->image_orientation = static_cast<heif_orientation>(options.orientation);
    Handle handle;
    if (Failed(heif_context_encode_image(context.context, image.image, encoder.encoder, encoding.options,
                                         &handle.handle),
               error))
        return false;
    std::vector<std::uint8_t> bytes;
    // Zero-initialised, then given API version 1 and WriteBytes; bytes travels as the user
    // pointer.
    heif_writer writer{};
    writer.writer_api_version = 1;
    writer.write = WriteBytes;
    if (Failed(heif_context_write(context.context, &writer, &bytes), error))
        return false;
    // out is assigned only after the whole file has been written.
    out = std::move(bytes);
    return true;
}
