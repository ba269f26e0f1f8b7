/*
 * Reads and writes ZSoft PCX pictures. Detect checks the 128-byte header, and Decode turns the
 * header, an optional trailing 256-colour table and the run-length pixel stream into an RGB24 or
 * ARGB32 CPixelBuffer. RleStream carries run state from one scan line to the next, so Decode reads
 * every line through one stream in order. Encode always writes version 5, 8 bits and three planes,
 * with each plane of each row packed separately by EncodeLine and PutRun.
 */
#include "image/CPcxCodec.h"

#include <algorithm>
#include <cstring>

#include "image/ImageFormat.h"

namespace {

constexpr std::size_t HEADER_SIZE = 128;

// Little-endian 16-bit field at the given offset; the caller must keep at + 1 inside the span.
int U16(std::span<const std::uint8_t> d, std::size_t at) { return d[at] | d[at + 1] << 8; }

// Run-length stream of PCX: a byte with both top bits set repeats the next byte (count in its low 6
// bits). Runs may cross rows, so the stream keeps its state between rows.
struct RleStream {
    std::span<const std::uint8_t> data;
    std::size_t position = HEADER_SIZE;
    std::size_t end = 0;
    bool encoded = true;
    int pending = 0;
    std::uint8_t value = 0;

    // Fills count bytes from the current run and starts new runs as needed; false once end is
    // reached before count bytes are out, which Decode reports as truncation.
    bool Read(std::uint8_t* out, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            if (pending == 0) {
                if (position >= end)
                    return false;
                const std::uint8_t b = data[position++];
                // With encoding off, every byte is a literal, even one whose top two bits are set.
                if (encoded && (b & 0xC0) == 0xC0) {
                    if (position >= end)
                        return false;
                    pending = b & 0x3F;
                    value = data[position++];
                    if (pending == 0)
                        continue;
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

// A single byte whose top two bits are set still needs a count byte, or a reader would take it as
// a run marker: 0xC5 once becomes C1 C5, and five zeros become C5 00.
void PutRun(std::vector<std::uint8_t>& out, std::uint8_t value, int count) {
    if (count > 1 || (value & 0xC0) == 0xC0)
        out.push_back(static_cast<std::uint8_t>(0xC0 | count));
    out.push_back(value);
}

// Runs stop at 63 bytes, the most that 6 count bits hold, and never leave the given line, so the
// plane lines Encode passes in are packed separately.
void EncodeLine(std::vector<std::uint8_t>& out, const std::vector<std::uint8_t>& line) {
    std::size_t i = 0;
    while (i < line.size()) {
        const std::uint8_t value = line[i];
        int count = 1;
        while (i + count < line.size() && line[i + count] == value && count < 63)
            ++count;
        PutRun(out, value, count);
        i += static_cast<std::size_t>(count);
    }
}

}  // namespace

int CPcxCodec::Format() const { return CXIMAGE_FORMAT_PCX; }

bool CPcxCodec::Detect(std::span<const std::uint8_t> data) const {
    // Byte 0 must be 0x0A, version at most 5, encoding 0 or 1, and bits per pixel 1, 2, 4 or 8; a
    // file shorter than the header is never detected.
    return data.size() >= HEADER_SIZE && data[0] == 0x0A && data[1] <= 5 && data[2] <= 1 &&
           (data[3] == 1 || data[3] == 2 || data[3] == 4 || data[3] == 8);
}

bool CPcxCodec::Decode(std::span<const std::uint8_t> data, const CDecodeOptions&, CPixelBuffer& out,
                       std::string& error) const {
    if (!Detect(data)) {
        error = "PCX: not a PCX file";
        return false;
    }
    const int bits = data[3], planes = data[65];
    // The picture window is inclusive: xmin 0 and xmax 639 give 640 columns. A window whose max is
    // below its min gives a width of zero or less, which CheckSize refuses.
    const int width = U16(data, 8) - U16(data, 4) + 1, height = U16(data, 10) - U16(data, 6) + 1;
    const int lineBytes = U16(data, 66);
    if (!CPixelBuffer::CheckSize(width, height, error))
        return false;
    // Paletted means one plane at any depth, or 1-bit planes (up to 4) stacked into an index; true
    // colour needs 8 bits in 3 or 4 planes. Every other pairing is refused below.
    const bool paletted = planes == 1 || (bits == 1 && planes <= 4);
    const bool trueColour = bits == 8 && (planes == 3 || planes == 4);
    // Each plane line must hold the whole row: width 10 at 1 bit needs at least (10 + 7) / 8 = 2
    // bytes.
    if ((!paletted && !trueColour) || lineBytes < (width * bits + 7) / 8 || lineBytes > 65535) {
        error = "PCX: unsupported layout (" + std::to_string(bits) + " bits, " + std::to_string(planes) + " planes)";
        return false;
    }

    // Colours: the 256-entry table at the end for 8 bits, else the 16 entries of the header.
    std::uint8_t palette[256][3] = {};
    RleStream stream{data};
    stream.end = data.size();
    stream.encoded = data[2] == 1;
    if (paletted && bits == 8) {
        // The 256-colour table is the last 768 bytes, after a 0x0C marker; pulling end back stops
        // the pixel stream before the marker.
        if (data.size() >= HEADER_SIZE + 769 && data[data.size() - 769] == 0x0C) {
            std::memcpy(palette, &data[data.size() - 768], 768);
            stream.end = data.size() - 769;
        } else {
            for (int i = 0; i < 256; ++i)
                palette[i][0] = palette[i][1] = palette[i][2] = static_cast<std::uint8_t>(i);
        }
    } else if (paletted) {
        // The header holds 16 RGB entries from offset 16, 48 bytes in all.
        std::memcpy(palette, &data[16], 48);
        if (bits == 1 && planes == 1) {  // monochrome: black and white whatever the header says
            std::memset(palette[0], 0, 3);
            std::memset(palette[1], 255, 3);
        }
    }

    // Refuse a header that claims more than the rest of the file can hold before allocating: a run
    // (two bytes) gives at most 63 bytes.
    const std::size_t remaining = stream.end > HEADER_SIZE ? stream.end - HEADER_SIZE : 0;
    // A file with 1000 bytes after the header can expand to at most (500 + 1) × 63 = 31563 bytes,
    // the extra run covering an odd last byte.
    const std::size_t mostBytes = stream.encoded ? (remaining / 2 + 1) * 63 : remaining;
    if (static_cast<std::size_t>(lineBytes) * planes * static_cast<std::size_t>(height) > mostBytes) {
        error = "PCX: the file is too short for a " + std::to_string(width) + " x " + std::to_string(height) +
                " picture";
        return false;
    }
    CPixelBuffer picture;
    // Four 8-bit planes keep their fourth plane as alpha; every other layout is stored as RGB24.
    if (!picture.Allocate(width, height, planes == 4 && bits == 8 ? CPixelBuffer::ARGB32 : CPixelBuffer::RGB24,
                          error))
        return false;
    std::vector<std::uint8_t> line(static_cast<std::size_t>(lineBytes) * planes);
    for (int y = 0; y < height; ++y) {
        if (!stream.Read(line.data(), line.size())) {
            error = "PCX: the file is truncated";
            return false;
        }
        std::uint8_t* row = picture.Row(y);
        for (int x = 0; x < width; ++x) {
            if (trueColour) {
                const std::uint8_t r = line[x], g = line[lineBytes + x], b = line[2 * lineBytes + x];
                if (planes == 4) {
                    // ARGB32 bytes run blue, green, red, alpha on the little-endian host, hence
                    // the swapped order.
                    row[x * 4] = b;
                    row[x * 4 + 1] = g;
                    row[x * 4 + 2] = r;
                    row[x * 4 + 3] = line[3 * lineBytes + x];
                } else {
                    row[x * 3] = r;
                    row[x * 3 + 1] = g;
                    row[x * 3 + 2] = b;
                }
                continue;
            }
            int index = 0;
            if (bits == 8) {
                index = line[x];
            } else if (planes == 1) {
                // Packed pixels fill each byte from its top bit: with 2 bits and x = 5, perByte is
                // 4, the byte is line[1], the shift is 8 − 2 × 2 = 4 and the mask is 3.
                const int perByte = 8 / bits;
                const int shift = 8 - bits * (x % perByte + 1);
                index = (line[x / perByte] >> shift) & ((1 << bits) - 1);
            } else {
                // Planar 1-bit data takes bit p of the index from plane p at the same bit
                // position.
                for (int p = 0; p < planes; ++p)
                    index |= ((line[p * lineBytes + x / 8] >> (7 - x % 8)) & 1) << p;
            }
            std::memcpy(row + x * 3, palette[index], 3);
        }
    }
    out = std::move(picture);
    return true;
}

bool CPcxCodec::Encode(const CPixelBuffer& picture, const CEncodeOptions& options, std::vector<std::uint8_t>& out,
                       std::string& error) const {
    if (picture.Empty() || picture.Width() > 65535 || picture.Height() > 65535) {
        error = "Encode: PCX pictures are 1 to 65535 pixels a side";
        return false;
    }
    const int width = picture.Width(), height = picture.Height();
    // Plane lines are padded to an even byte count (width 5 gives 6); the pad byte stays zero
    // because only the first width bytes of line are ever written.
    const int lineBytes = (width + 1) & ~1;
    std::vector<std::uint8_t> bytes(HEADER_SIZE, 0);
    const auto put16 = [&](std::size_t at, int v) {
        bytes[at] = static_cast<std::uint8_t>(v);
        bytes[at + 1] = static_cast<std::uint8_t>(v >> 8);
    };
    bytes[0] = 0x0A;
    bytes[1] = 5;
    bytes[2] = 1;
    bytes[3] = 8;
    put16(8, width - 1);
    put16(10, height - 1);
    // The DPI fields are 16 bits, so out-of-range values are clamped rather than wrapped.
    put16(12, std::clamp(options.xDpi, 0, 65535));
    put16(14, std::clamp(options.yDpi, 0, 65535));
    bytes[65] = 3;
    put16(66, lineBytes);
    // Field 68 is set to 1 and the header palette is left zero, since the output has no palette.
    put16(68, 1);
    const bool alpha = picture.HasAlpha();
    std::vector<std::uint8_t> line(static_cast<std::size_t>(lineBytes), 0);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = picture.Row(y);
        for (int plane = 0; plane < 3; ++plane) {
            // planes are red, green, blue; ARGB32 rows hold blue, green, red
            const int channel = alpha ? 2 - plane : plane;
            for (int x = 0; x < width; ++x)
                line[x] = row[x * picture.BytesPerPixel() + channel];
            EncodeLine(bytes, line);
        }
    }
    out = std::move(bytes);
    return true;
}
