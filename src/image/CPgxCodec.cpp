/*
 * Reads and writes PGX, a single-channel grey format: a text header giving byte order, sign,
 * depth, width and height, then raw samples. HeaderParser walks the header while Decode checks
 * each field in turn, refuses files whose samples cannot all be present, and turns each sample
 * into an 8-bit grey RGB24 pixel. Encode always writes unsigned 8-bit big-endian headers with luma
 * computed from the picture's colour channels.
 */
#include "image/CPgxCodec.h"

#include <cstring>

#include "image/ImageFormat.h"

namespace {

bool IsSpace(std::uint8_t c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

struct HeaderParser {
    std::span<const std::uint8_t> data;
    std::size_t at = 0;

    void SkipSpaces() {
        // Spaces are skipped only within the first 256 bytes, so a header padded past that point
        // fails to parse.
        while (at < data.size() && at < 256 && IsSpace(data[at]))
            ++at;
    }
    bool Number(std::uint32_t& value) {
        SkipSpaces();
        const std::size_t start = at;
        value = 0;
        // At most 9 digits are read, so the value stays below 10^9 and fits in 32 bits. A longer
        // number leaves a digit after the last one read, and Number then returns false.
        while (at < data.size() && data[at] >= '0' && data[at] <= '9' && at - start < 9)
            value = value * 10 + (data[at++] - '0');
        return at > start && (at >= data.size() || !(data[at] >= '0' && data[at] <= '9'));
    }
};

}  // namespace

int CPgxCodec::Format() const { return CXIMAGE_FORMAT_PGX; }

bool CPgxCodec::Detect(std::span<const std::uint8_t> data) const {
    return data.size() >= 6 && data[0] == 'P' && data[1] == 'G' && IsSpace(data[2]);
}

bool CPgxCodec::Decode(std::span<const std::uint8_t> data, const CDecodeOptions&, CPixelBuffer& out,
                       std::string& error) const {
    // "PG" ML|LM [+|-] depth width height, one white-space byte, then the samples.
    HeaderParser p{data, 2};
    p.SkipSpaces();
    if (!Detect(data) || p.at + 2 > data.size()) {
        error = "PGX: not a PGX file";
        return false;
    }
    // ML is big-endian and LM little-endian; they matter only for depths over 8, where samples
    // take two bytes.
    const bool bigEndian = data[p.at] == 'M' && data[p.at + 1] == 'L';
    if (!bigEndian && !(data[p.at] == 'L' && data[p.at + 1] == 'M')) {
        error = "PGX: unknown byte order";
        return false;
    }
    p.at += 2;
    p.SkipSpaces();
    bool isSigned = false;
    if (p.at < data.size() && (data[p.at] == '+' || data[p.at] == '-'))
        isSigned = data[p.at++] == '-';
    std::uint32_t depth = 0, width = 0, height = 0;
    if (!p.Number(depth) || !p.Number(width) || !p.Number(height) || p.at >= data.size() || !IsSpace(data[p.at])) {
        error = "PGX: damaged header";
        return false;
    }
    ++p.at;
    if (depth < 1 || depth > 16) {
        error = "PGX: unsupported depth " + std::to_string(depth);
        return false;
    }
    if (!CPixelBuffer::CheckSize(width, height, error))
        return false;
    const std::size_t sampleBytes = depth <= 8 ? 1 : 2;
    // Dividing instead of multiplying avoids overflow: 100 bytes of 2-byte samples at width 10
    // hold only 5 rows, so a height of 6 is refused.
    if ((data.size() - p.at) / sampleBytes / width < height) {
        error = "PGX: the file is truncated";
        return false;
    }
    CPixelBuffer picture;
    if (!picture.Allocate(static_cast<int>(width), static_cast<int>(height), CPixelBuffer::RGB24, error))
        return false;
    const std::uint32_t maximum = (1u << depth) - 1;
    const std::uint8_t* in = data.data() + p.at;
    for (std::uint32_t y = 0; y < height; ++y) {
        std::uint8_t* row = picture.Row(static_cast<int>(y));
        for (std::uint32_t x = 0; x < width; ++x, in += sampleBytes, row += 3) {
            std::uint32_t raw = sampleBytes == 1 ? in[0] : bigEndian ? (in[0] << 8 | in[1]) : (in[1] << 8 | in[0]);
            // Bits above the depth are dropped, so a 12-bit sample stored as 0xF123 reads as
            // 0x123.
            raw &= maximum;
            // Signed samples run from -2^(depth-1); shift them to start at zero.
            if (isSigned)
                raw ^= 1u << (depth - 1);
            // Scaling to 0..255: at depth 12, 4095 gives 255 and 2048 gives 127; 65535 × 255 still
            // fits in 32 bits.
            const auto grey = static_cast<std::uint8_t>(raw * 255 / maximum);
            row[0] = row[1] = row[2] = grey;
        }
    }
    out = std::move(picture);
    return true;
}

bool CPgxCodec::Encode(const CPixelBuffer& picture, const CEncodeOptions&, std::vector<std::uint8_t>& out,
                       std::string& error) const {
    if (picture.Empty()) {
        error = "Encode: empty picture";
        return false;
    }
    const std::string header =
        "PG ML + 8 " + std::to_string(picture.Width()) + " " + std::to_string(picture.Height()) + "\n";
    std::vector<std::uint8_t> bytes(header.begin(), header.end());
    bytes.reserve(bytes.size() + static_cast<std::size_t>(picture.Width()) * picture.Height());
    const bool alpha = picture.HasAlpha();
    for (int y = 0; y < picture.Height(); ++y) {
        const std::uint8_t* p = picture.Row(y);
        for (int x = 0; x < picture.Width(); ++x, p += picture.BytesPerPixel()) {
            // ARGB32 rows hold blue first, so the red and blue offsets swap when the picture has
            // alpha, and alpha itself is dropped.
            const int r = alpha ? p[2] : p[0], g = p[1], b = alpha ? p[0] : p[2];
            // Rec. 601 luma weights in thousandths, with 500 added to round: white gives (255 ×
            // 1000 + 500) / 1000 = 255.
            bytes.push_back(static_cast<std::uint8_t>((r * 299 + g * 587 + b * 114 + 500) / 1000));
        }
    }
    out = std::move(bytes);
    return true;
}
