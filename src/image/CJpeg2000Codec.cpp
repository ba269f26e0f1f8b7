/*
 * Reads and writes JPEG 2000 through OpenJPEG, either as a JP2 file or as a bare code stream,
 * depending on each object's format number. OpenJPEG does its I/O through a stream whose callbacks
 * work on a Memory record: reading walks the input span, writing grows an output vector, and the
 * same record keeps the first error message. Decode reads the header, checks the size, decodes,
 * then samples up to four components into 8-bit RGB or BGRA, converting YCbCr when needed. Encode
 * builds a 3- or 4-component 8-bit image from the buffer and compresses it losslessly in one
 * layer.
 */
#include "image/CJpeg2000Codec.h"

#include <algorithm>
#include <cstring>

#include <openjpeg.h>

#include "image/ImageFormat.h"

namespace {

// Decode sets input and encode sets output; position is shared by read, write, skip and seek, and
// Size follows whichever is set.
struct Memory {
    std::span<const std::uint8_t> input;
    std::vector<std::uint8_t>* output = nullptr;
    std::uint64_t position = 0;
    std::string error;

    std::uint64_t Size() const { return output ? output->size() : input.size(); }
};

OPJ_SIZE_T ReadProc(void* buffer, OPJ_SIZE_T length, void* user) {
    auto* m = static_cast<Memory*>(user);
    // At or past the end, (OPJ_SIZE_T)-1 tells OpenJPEG the stream is over.
    if (m->position >= m->input.size())
        return static_cast<OPJ_SIZE_T>(-1);
    // This copies what remains, at most length. For example, with 100 input bytes, position 90 and
    // length 64, it copies 10.
    const std::size_t count = std::min<std::size_t>(length, m->input.size() - m->position);
    std::memcpy(buffer, m->input.data() + m->position, count);
    m->position += count;
    return count;
}

OPJ_SIZE_T WriteProc(void* buffer, OPJ_SIZE_T length, void* user) {
    auto* m = static_cast<Memory*>(user);
    const std::size_t end = m->position + length;
    // The vector grows only when writing past its end. After a seek back, bytes are overwritten in
    // place: with size 100, position 40 and length 10, bytes 40..49 are replaced.
    if (end > m->output->size())
        m->output->resize(end);
    std::memcpy(m->output->data() + m->position, buffer, length);
    m->position = end;
    return length;
}

OPJ_OFF_T SkipProc(OPJ_OFF_T count, void* user) {
    auto* m = static_cast<Memory*>(user);
    // Negative skips are refused. When reading, a skip may not pass the end; when writing, it may,
    // and WriteProc's resize later fills the gap with zeros.
    if (count < 0 || (!m->output && static_cast<std::uint64_t>(count) > m->Size() - m->position))
        return -1;
    m->position += static_cast<std::uint64_t>(count);
    return count;
}

OPJ_BOOL SeekProc(OPJ_OFF_T position, void* user) {
    auto* m = static_cast<Memory*>(user);
    // Seeking to exactly Size is allowed for input, so the next read reports end of stream.
    if (position < 0 || (!m->output && static_cast<std::uint64_t>(position) > m->Size()))
        return OPJ_FALSE;
    m->position = static_cast<std::uint64_t>(position);
    return OPJ_TRUE;
}

void OnError(const char* message, void* user) {
    auto* m = static_cast<Memory*>(user);
    // Only the first message is kept, prefixed and stripped of trailing newlines, so the reported
    // error is the first one OpenJPEG raised.
    if (m->error.empty()) {
        m->error = std::string("JPEG 2000: ") + message;
        while (!m->error.empty() && m->error.back() == '\n')
            m->error.pop_back();
    }
}

// Warnings and info messages are discarded.
void OnMessage(const char*, void*) {}

struct Stream {
    opj_stream_t* stream = nullptr;
    ~Stream() {
        if (stream)
            opj_stream_destroy(stream);
    }
};

struct Codec {
    opj_codec_t* codec = nullptr;
    ~Codec() {
        if (codec)
            opj_destroy_codec(codec);
    }
};

struct Image {
    opj_image_t* image = nullptr;
    ~Image() {
        if (image)
            opj_image_destroy(image);
    }
};

opj_stream_t* MakeStream(Memory& memory, bool input) {
    // The flag makes this a read or a write stream; each call site builds exactly one.
    opj_stream_t* stream = opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, input ? OPJ_TRUE : OPJ_FALSE);
    if (!stream)
        return nullptr;
    // No free function is given, because Memory is the caller's local and outlives the stream.
    opj_stream_set_user_data(stream, &memory, nullptr);
    if (input) {
        opj_stream_set_read_function(stream, ReadProc);
        // The input length is given only for reading, since writing has no fixed size.
        opj_stream_set_user_data_length(stream, memory.input.size());
    } else {
        opj_stream_set_write_function(stream, WriteProc);
    }
    opj_stream_set_skip_function(stream, SkipProc);
    opj_stream_set_seek_function(stream, SeekProc);
    return stream;
}

void Handlers(opj_codec_t* codec, Memory& memory) {
    // Errors from every OpenJPEG call on this codec land in the same Memory that Decode and Encode
    // read afterwards.
    opj_set_error_handler(codec, OnError, &memory);
    opj_set_warning_handler(codec, OnMessage, &memory);
    opj_set_info_handler(codec, OnMessage, &memory);
}

// One component sample scaled to 8 bits.
int Sample(const opj_image_comp_t& c, int x, int y, int dx, int dy) {
    // x and y are in the first component's grid; x * dx / c.dx maps them into this component's
    // grid, capped at its last column. For example, with dx 1 and c.dx 2, x = 5 reads column 2.
    const int cx = std::min<int>(static_cast<int>(c.w) - 1, x * dx / static_cast<int>(c.dx));
    const int cy = std::min<int>(static_cast<int>(c.h) - 1, y * dy / static_cast<int>(c.dy));
    long long v = c.data[static_cast<std::size_t>(cy) * c.w + cx];
    const int precision = static_cast<int>(c.prec);
    // Signed samples are shifted to start at zero: at 8 bits, -128 becomes 0 and 127 becomes 255.
    if (c.sgnd)
        v += 1ll << (precision - 1);
    const long long maximum = (1ll << precision) - 1;
    v = std::clamp(v, 0ll, maximum);
    // Above 8 bits, the low bits are dropped: 4095 at 12 bits gives 4095 >> 4 = 255. At 8 bits or
    // fewer, the value is scaled up: 8 at 4 bits gives 8 * 255 / 15 = 136.
    return precision > 8 ? static_cast<int>(v >> (precision - 8)) : static_cast<int>(v * 255 / maximum);
}

}  // namespace

const char* CJpeg2000Codec::Name() const { return format == CXIMAGE_FORMAT_JP2 ? "JP2" : "JPC"; }

bool CJpeg2000Codec::Detect(std::span<const std::uint8_t> data) const {
    // For JP2 objects, the first 12 bytes must equal jp2; otherwise the first 4 must equal j2k.
    // Data that is too short fails either way.
    static const std::uint8_t jp2[12] = {0, 0, 0, 0x0C, 'j', 'P', ' ', ' ', 0x0D, 0x0A, 0x87, 0x0A};
    static const std::uint8_t j2k[4] = {0xFF, 0x4F, 0xFF, 0x51};
    if (format == CXIMAGE_FORMAT_JP2)
        return data.size() >= sizeof jp2 && std::memcmp(data.data(), jp2, sizeof jp2) == 0;
    return data.size() >= sizeof j2k && std::memcmp(data.data(), j2k, sizeof j2k) == 0;
}

bool CJpeg2000Codec::Decode(std::span<const std::uint8_t> data, const CDecodeOptions&, CPixelBuffer& out,
                            std::string& error) const {
    Memory memory;
    memory.input = data;
    Stream stream;
    Codec codec;
    Image image;
    stream.stream = MakeStream(memory, true);
    codec.codec = opj_create_decompress(format == CXIMAGE_FORMAT_JP2 ? OPJ_CODEC_JP2 : OPJ_CODEC_J2K);
    if (!stream.stream || !codec.codec) {
        error = "CxImage::Create can't allocate memory";
        return false;
    }
    Handlers(codec.codec, memory);
    opj_dparameters_t parameters;
    opj_set_default_decoder_parameters(&parameters);
    // The handler's message, when there is one, beats the generic text.
    if (!opj_setup_decoder(codec.codec, &parameters) || !opj_read_header(stream.stream, codec.codec, &image.image)) {
        error = memory.error.empty() ? "JPEG 2000: damaged header" : memory.error;
        return false;
    }
    const opj_image_t* header = image.image;
    // Both ends are widened to 64 bits before subtracting, so x1 below x0 gives a negative size
    // rather than a wrapped unsigned one. The check comes before opj_decode allocates the samples.
    if (!CPixelBuffer::CheckSize(static_cast<std::int64_t>(header->x1) - header->x0,
                                 static_cast<std::int64_t>(header->y1) - header->y0, error))
        return false;
    if (!opj_decode(codec.codec, stream.stream, image.image) || !opj_end_decompress(codec.codec, stream.stream)) {
        error = memory.error.empty() ? "JPEG 2000: damaged picture data" : memory.error;
        return false;
    }
    const opj_image_t& im = *image.image;
    if (im.numcomps < 1 || !im.comps) {
        error = "JPEG 2000: no picture components";
        return false;
    }
    // Only the first four components are read, so only they are checked. Sample divides by dx and
    // dy and shifts by prec, hence the refusal of zero steps and of precisions outside 1..31.
    for (OPJ_UINT32 i = 0; i < im.numcomps && i < 4; ++i) {
        const opj_image_comp_t& c = im.comps[i];
        if (!c.data || c.w == 0 || c.h == 0 || c.dx == 0 || c.dy == 0 || c.prec < 1 || c.prec > 31) {
            error = "JPEG 2000: unsupported component layout";
            return false;
        }
    }
    const opj_image_comp_t& first = im.comps[0];
    // The output takes the first component's size, not the canvas's.
    const int width = static_cast<int>(first.w), height = static_cast<int>(first.h);
    // One component is grey, two are grey and alpha, three are RGB, and four or more are RGB and
    // alpha; any beyond the fourth are ignored.
    const bool colour = im.numcomps >= 3;
    const bool alpha = im.numcomps == 2 || im.numcomps >= 4;
    // The data is treated as YCbCr when it is declared sYCC or when the second component is
    // subsampled more than the first horizontally.
    const bool ycc = colour && (im.color_space == OPJ_CLRSPC_SYCC || im.comps[1].dx > first.dx);
    CPixelBuffer picture;
    if (!picture.Allocate(width, height, alpha ? CPixelBuffer::ARGB32 : CPixelBuffer::RGB24, error))
        return false;
    const int dx = static_cast<int>(first.dx), dy = static_cast<int>(first.dy);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = picture.Row(y);
        for (int x = 0; x < width; ++x) {
            int r = Sample(first, x, y, dx, dy), g = r, b = r;
            if (colour) {
                g = Sample(im.comps[1], x, y, dx, dy);
                b = Sample(im.comps[2], x, y, dx, dy);
            }
            if (ycc) {
                // The conversion uses fixed point with 16 fraction bits. For example, with yy =
                // 100 and cr = 10, 91881 * 10 >> 16 = 14, so r = 114.
                const int yy = r, cb = g - 128, cr = b - 128;
                r = std::clamp(yy + (91881 * cr >> 16), 0, 255);
                g = std::clamp(yy - ((22554 * cb + 46802 * cr) >> 16), 0, 255);
                b = std::clamp(yy + (116130 * cb >> 16), 0, 255);
            }
            if (alpha) {
                // Bytes are stored B,G,R,A, the ARGB32 order; alpha comes from component 3 in
                // colour pictures and from component 1 in grey ones.
                row[x * 4] = static_cast<std::uint8_t>(b);
                row[x * 4 + 1] = static_cast<std::uint8_t>(g);
                row[x * 4 + 2] = static_cast<std::uint8_t>(r);
                row[x * 4 + 3] = static_cast<std::uint8_t>(Sample(im.comps[colour ? 3 : 1], x, y, dx, dy));
            } else {
                row[x * 3] = static_cast<std::uint8_t>(r);
                row[x * 3 + 1] = static_cast<std::uint8_t>(g);
                row[x * 3 + 2] = static_cast<std::uint8_t>(b);
            }
        }
    }
    // out is replaced only after every pixel has been written.
    out = std::move(picture);
    return true;
}

bool CJpeg2000Codec::Encode(const CPixelBuffer& picture, const CEncodeOptions&, std::vector<std::uint8_t>& out,
                            std::string& error) const {
    // An empty picture is refused before any OpenJPEG object is made.
    if (picture.Empty()) {
        error = "Encode: empty picture";
        return false;
    }
    const int width = picture.Width(), height = picture.Height();
    const bool alpha = picture.HasAlpha();
    const int count = alpha ? 4 : 3;
    // Zero-initialised, so fields not set in the loop, such as sgnd, stay zero, and the fourth
    // entry stays unused for RGB.
    opj_image_cmptparm_t components[4] = {};
    for (int i = 0; i < count; ++i) {
        components[i].dx = components[i].dy = 1;
        components[i].w = static_cast<OPJ_UINT32>(width);
        components[i].h = static_cast<OPJ_UINT32>(height);
        components[i].prec = 8;
    }
    Image image;
    image.image = opj_image_create(static_cast<OPJ_UINT32>(count), components, OPJ_CLRSPC_SRGB);
    if (!image.image) {
        error = "CxImage::Create can't allocate memory";
        return false;
    }
    // The image area is set to the picture size, so it matches the components' w and h.
    image.image->x1 = static_cast<OPJ_UINT32>(width);
    image.image->y1 = static_cast<OPJ_UINT32>(height);
    if (alpha)
        image.image->comps[3].alpha = 1;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* p = picture.Row(y);
        for (int x = 0; x < width; ++x, p += picture.BytesPerPixel()) {
            const std::size_t i = static_cast<std::size_t>(y) * width + x;
            // ARGB32 buffers hold B,G,R,A, so red is p[2] there, while RGB24 holds R,G,B in order;
            // samples are stored row by row at y * width + x.
            image.image->comps[0].data[i] = alpha ? p[2] : p[0];
            image.image->comps[1].data[i] = p[1];
            image.image->comps[2].data[i] = alpha ? p[0] : p[2];
            if (alpha)
                image.image->comps[3].data[i] = p[3];
        }
    }
    opj_cparameters_t parameters;
    opj_set_default_encoder_parameters(&parameters);
    parameters.tcp_numlayers = 1;
    parameters.tcp_rates[0] = 0;  // lossless
    // Rate 0 on the single layer, with distortion allocation on.
    parameters.cp_disto_alloc = 1;
    // Every resolution level halves the picture; small pictures allow fewer.
    int levels = 1;
    // A side of 5 gives 5 >> 1 = 2 and 5 >> 2 = 1, then 5 >> 3 = 0 stops the loop at 3 levels. A
    // side of 1 keeps 1 level, and a side of 32 or more reaches the cap of 6.
    while (levels < 6 && (std::min(width, height) >> levels) >= 1)
        ++levels;
    parameters.numresolution = levels;
    // This turns on OpenJPEG's colour transform across the first three components.
    parameters.tcp_mct = 1;

    std::vector<std::uint8_t> bytes;
    Memory memory;
    // With output set, Size, SkipProc and SeekProc work on the growing vector.
    memory.output = &bytes;
    Codec codec;
    Stream stream;
    codec.codec = opj_create_compress(format == CXIMAGE_FORMAT_JP2 ? OPJ_CODEC_JP2 : OPJ_CODEC_J2K);
    stream.stream = MakeStream(memory, false);
    if (!codec.codec || !stream.stream) {
        error = "CxImage::Create can't allocate memory";
        return false;
    }
    Handlers(codec.codec, memory);
    // The four steps run in order and stop at the first failure; the handler's message, if any, is
    // then reported.
    const bool ok = opj_setup_encoder(codec.codec, &parameters, image.image) &&
                    opj_start_compress(codec.codec, image.image, stream.stream) &&
                    opj_encode(codec.codec, stream.stream) && opj_end_compress(codec.codec, stream.stream);
    if (!ok) {
        error = memory.error.empty() ? "JPEG 2000: cannot write" : memory.error;
        return false;
    }
    // out is replaced only after opj_end_compress has succeeded.
    out = std::move(bytes);
    return true;
}
