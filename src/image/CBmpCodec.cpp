/*
 * Reads BMP by checking the signature and, for uncompressed files, that the file holds every row
 * its header promises, then hands the bytes to CQtImageIO. Writes BMP itself as a 54-byte header
 * (14-byte file header plus 40-byte BITMAPINFOHEADER) followed by 24-bit rows, bottom-up and
 * padded to four bytes. Put16 and Put32 append little-endian integers, the byte order of every BMP
 * header field.
 */
#include "image/CBmpCodec.h"

#include "image/CQtImageIO.h"
#include "image/ImageFormat.h"

namespace {
void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
}  // namespace

int CBmpCodec::Format() const { return CXIMAGE_FORMAT_BMP; }

bool CBmpCodec::Detect(std::span<const std::uint8_t> data) const {
    // 26 bytes cover the 14-byte file header and the 12-byte core info header, the smallest whose
    // width, height and depth are read below.
    return data.size() >= 26 && data[0] == 'B' && data[1] == 'M';
}

bool CBmpCodec::Decode(std::span<const std::uint8_t> data, const CDecodeOptions&, CPixelBuffer& out,
                       std::string& error) const {
    if (!Detect(data)) {
        error = "BMP: not a BMP file";
        return false;
    }
    // Qt fills missing rows of a cut file with black; an uncompressed file must hold all its rows.
    const auto u16 = [&](std::size_t at) { return std::uint32_t{data[at]} | std::uint32_t{data[at + 1]} << 8; };
    const auto u32 = [&](std::size_t at) { return u16(at) | u16(at + 2) << 16; };
    const std::uint32_t offset = u32(10), headerSize = u32(14);
    std::int64_t width = 0, height = 0;
    std::uint32_t bits = 0, compression = 0;
    // A 12-byte core header has 16-bit unsigned sizes. A header of 40 bytes or more has signed
    // 32-bit ones, where a negative height marks top-down rows. Any other header size leaves width
    // and height at zero when they go to CheckSize.
    if (headerSize == 12) {
        width = u16(18), height = u16(20), bits = u16(24);
    } else if (headerSize >= 40 && data.size() >= 34) {
        width = static_cast<std::int32_t>(u32(18)), height = static_cast<std::int32_t>(u32(22));
        bits = u16(28), compression = u32(30);
    }
    if (!CPixelBuffer::CheckSize(width, height < 0 ? -height : height, error))
        return false;
    // Compression 0, 3 and 6 keep rows unpacked, so only those files have their row count checked
    // against the file size.
    const bool uncompressed = compression == 0 || compression == 3 || compression == 6;
    const std::uint64_t rows = static_cast<std::uint64_t>(height < 0 ? -height : height);
    // Each row is padded to a multiple of four bytes. For 3 pixels at 24 bits, that is 72 bits,
    // and (72 + 31) / 32 * 4 = 12 bytes, so 10 such rows need offset + 120 bytes.
    const std::uint64_t needed = offset + (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4 * rows;
    if (uncompressed && needed > data.size()) {
        error = "BMP: the file is truncated";
        return false;
    }
    return CQtImageIO::Decode(data, "bmp", Name(), out, error);
}

bool CBmpCodec::Encode(const CPixelBuffer& picture, const CEncodeOptions& options, std::vector<std::uint8_t>& out,
                       std::string& error) const {
    if (picture.Empty()) {
        error = "Encode: empty picture";
        return false;
    }
    // Three bytes per pixel, rounded up to a multiple of four: width 5 gives 15, then (15 + 3) &
    // ~3 = 16.
    const std::uint32_t stride = (static_cast<std::uint32_t>(picture.Width()) * 3 + 3) & ~3u;
    const std::uint32_t pixelBytes = stride * static_cast<std::uint32_t>(picture.Height());
    // Dots per inch to pixels per metre: 96 dpi gives 960000 / 254 = 3779.
    const auto perMetre = [](int dpi) { return static_cast<std::uint32_t>(dpi * 10000 / 254); };
    std::vector<std::uint8_t> bytes;
    bytes.reserve(54 + pixelBytes);
    bytes.push_back('B');
    bytes.push_back('M');
    Put32(bytes, 54 + pixelBytes);
    Put32(bytes, 0);
    Put32(bytes, 54);
    Put32(bytes, 40);  // BITMAPINFOHEADER
    Put32(bytes, static_cast<std::uint32_t>(picture.Width()));
    Put32(bytes, static_cast<std::uint32_t>(picture.Height()));
    Put16(bytes, 1);
    Put16(bytes, 24);
    Put32(bytes, 0);
    Put32(bytes, pixelBytes);
    Put32(bytes, perMetre(options.xDpi));
    Put32(bytes, perMetre(options.yDpi));
    Put32(bytes, 0);
    Put32(bytes, 0);
    const int bpp = picture.BytesPerPixel();
    // A positive height in the header means bottom-up rows, so the last picture row is written
    // first.
    for (int y = picture.Height() - 1; y >= 0; --y) {
        const std::uint8_t* in = picture.Row(y);
        for (int x = 0; x < picture.Width(); ++x, in += bpp) {
            // Alpha pictures hold their bytes as blue, green, red, alpha, already BMP's order.
            // RGB24 pictures hold red, green, blue and are swapped. Alpha is dropped.
            if (picture.HasAlpha()) {
                bytes.insert(bytes.end(), {in[0], in[1], in[2]});
            } else {
                bytes.insert(bytes.end(), {in[2], in[1], in[0]});
            }
        }
        // Zero padding up to the stride.
        bytes.resize(bytes.size() + (stride - static_cast<std::uint32_t>(picture.Width()) * 3), 0);
    }
    out = std::move(bytes);
    return true;
}
