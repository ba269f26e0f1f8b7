/*
 * Reads and writes Sun raster files. Decode parses the 32-byte big-endian header and builds a
 * 256-entry palette from a colour map or a default. It then bounds the header's size against the
 * bytes left and pulls each padded row through RasStream, which either copies bytes or expands
 * runs, converting every row to RGB24. Encode writes an uncompressed 24-bit file without a colour
 * map, blue first.
 */
#include "image/CRasCodec.h"

#include <cstring>

#include "image/ImageFormat.h"

namespace {

constexpr std::uint32_t MAGIC = 0x59A66A95;
constexpr std::size_t HEADER_SIZE = 32;
constexpr std::uint32_t TYPE_RLE = 2, TYPE_RGB = 3;

// Big-endian 32-bit read. Callers keep at + 4 inside the span; e.g. header fields reach offset 28
// only after Detect has seen 32 bytes.
std::uint32_t U32(std::span<const std::uint8_t> d, std::size_t at) {
    return std::uint32_t{d[at]} << 24 | std::uint32_t{d[at + 1]} << 16 | std::uint32_t{d[at + 2]} << 8 | d[at + 3];
}

// Sun's run-length scheme: 0x80 n v repeats v n + 1 times; 0x80 0 is a literal 0x80.
struct RasStream {
    std::span<const std::uint8_t> data;
    std::size_t position = 0;
    bool encoded = false;
    // Copies of value still owed by the current run; it survives between Read calls, so a run may
    // cross rows.
    std::uint32_t pending = 0;
    std::uint8_t value = 0;

    // Returns false once the bytes run out, and the caller then gives up on the whole decode.
    bool Read(std::uint8_t* out, std::size_t count) {
        if (!encoded) {
            if (count > data.size() - position)
                return false;
            std::memcpy(out, data.data() + position, count);
            position += count;
            return true;
        }
        for (std::size_t i = 0; i < count; ++i) {
            if (pending == 0) {
                if (position >= data.size())
                    return false;
                const std::uint8_t b = data[position++];
                if (b == 0x80) {
                    if (position >= data.size())
                        return false;
                    const std::uint8_t n = data[position++];
                    // E.g. 0x80 0x00 yields one 0x80, 0x80 0x04 0x7F yields five 0x7F, and any
                    // other byte stands for itself.
                    if (n == 0) {
                        pending = 1;
                        value = 0x80;
                    } else {
                        if (position >= data.size())
                            return false;
                        pending = std::uint32_t{n} + 1;
                        value = data[position++];
                    }
                } else {
                    pending = 1;
                    value = b;
                }
            }
            out[i] = value;
            --pending;
        }
        return true;
    }
};

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.insert(out.end(), {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
                           static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)});
}

}  // namespace

int CRasCodec::Format() const { return CXIMAGE_FORMAT_RAS; }

bool CRasCodec::Detect(std::span<const std::uint8_t> data) const {
    return data.size() >= HEADER_SIZE && U32(data, 0) == MAGIC;
}

bool CRasCodec::Decode(std::span<const std::uint8_t> data, const CDecodeOptions&, CPixelBuffer& out,
                       std::string& error) const {
    if (!Detect(data)) {
        error = "RAS: not a Sun raster file";
        return false;
    }
    // Offsets: 4 width, 8 height, 12 depth, 20 type, 24 colour map type, 28 colour map length; the
    // length field at 16 is not read.
    const std::uint32_t width = U32(data, 4), height = U32(data, 8), depth = U32(data, 12);
    const std::uint32_t type = U32(data, 20), mapType = U32(data, 24), mapLength = U32(data, 28);
    if (!CPixelBuffer::CheckSize(width, height, error))
        return false;
    // Types 0 and 1 are read as blue first, 2 as run-length and 3 as red first. Colour map types
    // up to 2 pass, but only type 1 is used.
    if ((depth != 1 && depth != 8 && depth != 24 && depth != 32) || type > TYPE_RGB || mapType > 2) {
        error = "RAS: unsupported layout (depth " + std::to_string(depth) + ", type " + std::to_string(type) + ")";
        return false;
    }
    // Written as a subtraction so that a huge mapLength cannot overflow; Detect has already
    // guaranteed 32 bytes, so the right side cannot wrap.
    if (mapLength > data.size() - HEADER_SIZE) {
        error = "RAS: the file is truncated";
        return false;
    }
    // Colour map: all reds, then all greens, then all blues.
    std::uint8_t palette[256][3];
    // Defaults to a grey ramp, so an 8-bit file without a map reads as grey.
    for (int i = 0; i < 256; ++i)
        palette[i][0] = palette[i][1] = palette[i][2] = static_cast<std::uint8_t>(i);
    if (depth == 1) {  // without a map, 0 is white and 1 black
        std::memset(palette[0], 255, 3);
        std::memset(palette[1], 0, 3);
    }
    if (mapType == 1 && mapLength >= 3) {
        // mapLength / 3 is the length of each colour plane. E.g. 768 bytes put the reds at
        // 32..287, the greens at 288..543 and the blues at 544..799. At most 256 entries are kept,
        // since an index byte reaches no further.
        const std::uint32_t entries = std::min<std::uint32_t>(mapLength / 3, 256);
        for (std::uint32_t i = 0; i < entries; ++i)
            for (int c = 0; c < 3; ++c)
                palette[i][c] = data[HEADER_SIZE + c * (mapLength / 3) + i];
    }
    // Rows are padded to 16 bits; e.g. width 5 at 24 bits gives (120 + 15) / 16 * 2 = 16 bytes,
    // and width 10 at 1 bit gives 2.
    const std::size_t rowBytes = (static_cast<std::size_t>(width) * depth + 15) / 16 * 2;
    // The pixels follow the header and the whole colour map, whatever its type.
    RasStream stream{data.subspan(HEADER_SIZE + mapLength)};
    stream.encoded = type == TYPE_RLE;
    // Refuse a header that claims more than the rest of the file can hold before allocating: a run
    // (three bytes) gives at most 256 bytes.
    const std::size_t remaining = stream.data.size();
    // E.g. 30 encoded bytes allow (10 + 1) * 256 = 2816 bytes of rows; the extra run covers a
    // remainder of one or two bytes.
    const std::size_t mostBytes = stream.encoded ? (remaining / 3 + 1) * 256 : remaining;
    if (rowBytes * height > mostBytes) {
        error = "RAS: the file is too short for a " + std::to_string(width) + " x " + std::to_string(height) +
                " picture";
        return false;
    }
    CPixelBuffer picture;
    if (!picture.Allocate(static_cast<int>(width), static_cast<int>(height), CPixelBuffer::RGB24, error))
        return false;
    std::vector<std::uint8_t> line(rowBytes);
    for (std::uint32_t y = 0; y < height; ++y) {
        if (!stream.Read(line.data(), rowBytes)) {
            error = "RAS: the file is truncated";
            return false;
        }
        std::uint8_t* row = picture.Row(static_cast<int>(y));
        for (std::uint32_t x = 0; x < width; ++x, row += 3) {
            if (depth == 1 || depth == 8) {
                // Bits are taken high bit first; e.g. x = 10 reads bit 5 of line[1]. A 1-bit index
                // reaches only palette entries 0 and 1.
                const int index = depth == 8 ? line[x] : (line[x / 8] >> (7 - x % 8)) & 1;
                std::memcpy(row, palette[index], 3);
                continue;
            }
            // 24 bits: blue, green, red (red first for the RGB type); 32 bits: a pad byte first
            const std::uint8_t* p = &line[depth == 32 ? x * 4 + 1 : x * 3];
            const bool rgb = type == TYPE_RGB;
            row[0] = rgb ? p[0] : p[2];
            row[1] = p[1];
            row[2] = rgb ? p[2] : p[0];
        }
    }
    out = std::move(picture);
    return true;
}

bool CRasCodec::Encode(const CPixelBuffer& picture, const CEncodeOptions&, std::vector<std::uint8_t>& out,
                       std::string& error) const {
    if (picture.Empty()) {
        error = "Encode: empty picture";
        return false;
    }
    const std::uint32_t width = static_cast<std::uint32_t>(picture.Width());
    // The same 16-bit row padding as Decode, at 24 bits a pixel.
    const std::size_t rowBytes = (static_cast<std::size_t>(width) * 24 + 15) / 16 * 2;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(HEADER_SIZE + rowBytes * picture.Height());
    Put32(bytes, MAGIC);
    Put32(bytes, width);
    Put32(bytes, static_cast<std::uint32_t>(picture.Height()));
    Put32(bytes, 24);
    // The length field holds the padded pixel bytes; the colour map type and length after the type
    // field are both 0.
    Put32(bytes, static_cast<std::uint32_t>(rowBytes * picture.Height()));
    Put32(bytes, 1);  // standard type: blue, green, red
    Put32(bytes, 0);
    Put32(bytes, 0);
    for (int y = 0; y < picture.Height(); ++y) {
        const std::uint8_t* p = picture.Row(y);
        for (std::uint32_t x = 0; x < width; ++x, p += picture.BytesPerPixel()) {
            // ARGB32 bytes already run blue, green, red, so alpha is just dropped; RGB24 is
            // reversed to match.
            if (picture.HasAlpha())
                bytes.insert(bytes.end(), {p[0], p[1], p[2]});
            else
                bytes.insert(bytes.end(), {p[2], p[1], p[0]});
        }
        // Pads each row with zero bytes up to rowBytes; e.g. width 5 adds 16 - 15 = 1.
        bytes.resize(bytes.size() + rowBytes - width * 3, 0);
    }
    out = std::move(bytes);
    return true;
}
