/*
 * Reads and writes Truevision TGA. Decode accepts only what Detect finds plausible and unpacks any
 * colour map into blue, green, red, alpha entries. It bounds the header's pixel count against the
 * bytes left, then takes every pixel from TgaStream in file order and places it by the
 * descriptor's row and column directions. Mapped, true-colour and grey pixels all pass through one
 * four-byte BGRA value, which is stored whole into ARGB32 or reordered into RGB24. Encode writes
 * an uncompressed, top-first file with the version 2 footer.
 */
#include "image/CTgaCodec.h"

#include <cstring>

#include "image/ImageFormat.h"

namespace {

constexpr std::size_t HEADER_SIZE = 18;

// One pixel or colour-map entry of 15, 16, 24 or 32 bits as blue, green, red, alpha.
void Unpack(const std::uint8_t* in, int bits, std::uint8_t out[4]) {
    // Takes 15 or 16 bits as little-endian 5:5:5 with blue lowest, and widens each 5-bit channel
    // by repeating its top bits; e.g. 31 gives 255 and 16 gives 132. At 16 bits a clear top bit
    // means alpha 0, while 15 bits are always opaque.
    if (bits == 15 || bits == 16) {
        const int v = in[0] | in[1] << 8;
        const auto expand = [](int five) { return static_cast<std::uint8_t>(five << 3 | five >> 2); };
        out[0] = expand(v & 0x1F);
        out[1] = expand((v >> 5) & 0x1F);
        out[2] = expand((v >> 10) & 0x1F);
        out[3] = bits == 16 && !(v & 0x8000) ? 0 : 255;
        return;
    }
    out[0] = in[0];
    out[1] = in[1];
    out[2] = in[2];
    // 24-bit values are opaque; only 32 bits carry their own alpha.
    out[3] = bits == 32 ? in[3] : 255;
}

// The pixel stream: packets of raw pixels or of one repeated pixel, free to cross rows.
struct TgaStream {
    std::span<const std::uint8_t> data;
    std::size_t position = 0;
    std::size_t pixelBytes = 1;
    bool encoded = false;
    // Pixels still owed by the current packet; the count carries over between rows.
    int left = 0;
    bool repeat = false;

    // Returns a pointer to the next pixel's bytes, or nullptr when the data runs out; unencoded
    // data is simply read pixelBytes at a time.
    const std::uint8_t* Next() {
        if (encoded && left == 0) {
            if (position >= data.size())
                return nullptr;
            const std::uint8_t header = data[position++];
            // E.g. header 0x85 starts a run of 6 copies of the pixel that follows, and 0x05 starts
            // 6 raw pixels.
            left = (header & 0x7F) + 1;
            repeat = header & 0x80;
            if (repeat) {
                if (pixelBytes > data.size() - position)
                    return nullptr;
                position += pixelBytes;
            }
        }
        if (encoded && repeat) {
            --left;
            // The run's single pixel sits just behind position, so each call of the run returns
            // the same bytes.
            return data.data() + position - pixelBytes;
        }
        // The subtraction keeps the bound from overflowing, since position never passes
        // data.size().
        if (pixelBytes > data.size() - position)
            return nullptr;
        const std::uint8_t* pixel = data.data() + position;
        position += pixelBytes;
        if (encoded)
            --left;
        return pixel;
    }
};

}  // namespace

int CTgaCodec::Format() const { return CXIMAGE_FORMAT_TGA; }

bool CTgaCodec::Detect(std::span<const std::uint8_t> data) const {
    // No signature: the header has to be plausible instead. TGA is tried before WBMP, whose first
    // bytes (0, 0, width, height) would otherwise pass for a header without a colour map.
    if (data.size() < HEADER_SIZE)
        return false;
    // Bytes: 1 map type, 2 image type, 3..7 map description, 7 map entry bits, 12..15
    // little-endian width and height, 16 bits a pixel.
    const int colorMapType = data[1], imageType = data[2], mapBits = data[7], depth = data[16];
    const bool knownType = imageType == 1 || imageType == 2 || imageType == 3 || imageType == 9 ||
                           imageType == 10 || imageType == 11;
    const bool knownDepth = depth == 8 || depth == 15 || depth == 16 || depth == 24 || depth == 32;
    const int width = data[12] | data[13] << 8, height = data[14] | data[15] << 8;
    bool mapPlausible = false;
    if (colorMapType == 0)  // no map: its five description bytes are zero
        mapPlausible = data[3] == 0 && data[4] == 0 && data[5] == 0 && data[6] == 0 && data[7] == 0 &&
                       (imageType & 7) != 1;
    else if (colorMapType == 1)
        mapPlausible = (data[5] | data[6]) != 0 && (mapBits == 15 || mapBits == 16 || mapBits == 24 || mapBits == 32);
    // Anything else, such as a map type above 1 or a zero side, is refused.
    return mapPlausible && knownType && knownDepth && width > 0 && height > 0;
}

bool CTgaCodec::Decode(std::span<const std::uint8_t> data, const CDecodeOptions&, CPixelBuffer& out,
                       std::string& error) const {
    if (!Detect(data)) {
        error = "TGA: not a TGA file";
        return false;
    }
    const int idLength = data[0], mapType = data[1], imageType = data[2];
    const int mapFirst = data[3] | data[4] << 8, mapLength = data[5] | data[6] << 8, mapBits = data[7];
    const int width = data[12] | data[13] << 8, height = data[14] | data[15] << 8;
    const int bits = data[16], descriptor = data[17];
    const int kind = imageType & 7;  // 1 colour-mapped, 2 true colour, 3 grey
    if (!CPixelBuffer::CheckSize(width, height, error))
        return false;
    // Mapped pictures need a map and 8-bit indices, grey needs 8 bits, and true colour cannot be 8
    // bits. A map that is present must have a known entry size even when the pixels do not use it.
    if ((kind == 1 && (mapType != 1 || bits != 8)) || (kind == 3 && bits != 8) || (kind == 2 && bits == 8) ||
        (mapType == 1 && mapBits != 15 && mapBits != 16 && mapBits != 24 && mapBits != 32)) {
        error = "TGA: unsupported layout";
        return false;
    }
    // The image ID of idLength bytes is skipped without being read.
    std::size_t at = HEADER_SIZE + static_cast<std::size_t>(idLength);
    std::vector<std::uint8_t> map;  // blue, green, red, alpha per entry
    if (mapType == 1) {
        const std::size_t entryBytes = static_cast<std::size_t>(mapBits + 7) / 8;
        const std::size_t mapBytes = entryBytes * static_cast<std::size_t>(mapLength);
        // at can already lie past the end when the ID is longer than the data, so it is tested
        // before the subtraction.
        if (at > data.size() || mapBytes > data.size() - at) {
            error = "TGA: the file is truncated";
            return false;
        }
        map.resize(static_cast<std::size_t>(mapLength) * 4);
        // Each entry becomes four BGRA bytes; e.g. 24-bit entries take 3 bytes each in the file
        // and get alpha 255.
        for (int i = 0; i < mapLength; ++i)
            Unpack(&data[at + static_cast<std::size_t>(i) * entryBytes], mapBits, &map[static_cast<std::size_t>(i) * 4]);
        at += mapBytes;
    }
    // Catches an ID that overruns a file without a map before subspan is called.
    if (at > data.size()) {
        error = "TGA: the file is truncated";
        return false;
    }
    // Alpha is kept only when the descriptor declares alpha bits and the pixels or map entries can
    // hold them; e.g. 32-bit pixels with descriptor 0 load as RGB24.
    const bool alpha = (descriptor & 0x0F) != 0 && (bits == 32 || bits == 16 || (kind == 1 && mapBits == 32));
    TgaStream stream{data.subspan(at)};
    stream.pixelBytes = static_cast<std::size_t>(bits + 7) / 8;
    stream.encoded = imageType >= 9;
    // Refuse a header that claims more pixels than the rest of the file can hold before allocating
    // them: raw pixels take their bytes, a run packet (count byte and one pixel) gives at most 128.
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    const std::size_t remaining = stream.data.size();
    // E.g. 1000 bytes of 24-bit run packets allow 1000 / 4 * 128 = 32000 pixels, while 1000 raw
    // bytes allow 333.
    const std::size_t mostPixels =
        stream.encoded ? remaining / (1 + stream.pixelBytes) * 128 : remaining / stream.pixelBytes;
    if (pixels > mostPixels) {
        error = "TGA: the file is too short for a " + std::to_string(width) + " x " + std::to_string(height) +
                " picture";
        return false;
    }
    CPixelBuffer picture;
    if (!picture.Allocate(width, height, alpha ? CPixelBuffer::ARGB32 : CPixelBuffer::RGB24, error))
        return false;
    // Bit 5 puts the first stored row at the top and bit 4 the first pixel at the right; with
    // neither, the first row is the bottom one, filled left to right.
    const bool topFirst = descriptor & 0x20, rightFirst = descriptor & 0x10;
    for (int row = 0; row < height; ++row) {
        std::uint8_t* line = picture.Row(topFirst ? row : height - 1 - row);
        for (int column = 0; column < width; ++column) {
            // Packets run on across row ends, so the stream is asked pixel by pixel.
            const std::uint8_t* in = stream.Next();
            if (!in) {
                error = "TGA: the file is truncated";
                return false;
            }
            std::uint8_t bgra[4] = {0, 0, 0, 255};
            if (kind == 1) {
                // Indices count from the first map entry, and one outside the map leaves the pixel
                // opaque black.
                const int index = in[0] - mapFirst;
                if (index >= 0 && index < mapLength)
                    std::memcpy(bgra, &map[static_cast<std::size_t>(index) * 4], 4);
            } else if (kind == 3) {
                bgra[0] = bgra[1] = bgra[2] = in[0];
            } else {
                Unpack(in, bits, bgra);
            }
            const int x = rightFirst ? width - 1 - column : column;
            std::uint8_t* p = line + x * picture.BytesPerPixel();
            // ARGB32 is byte-wise blue, green, red, alpha, so bgra is copied whole; RGB24 needs
            // red first.
            if (alpha) {
                std::memcpy(p, bgra, 4);
            } else {
                p[0] = bgra[2];
                p[1] = bgra[1];
                p[2] = bgra[0];
            }
        }
    }
    out = std::move(picture);
    return true;
}

bool CTgaCodec::Encode(const CPixelBuffer& picture, const CEncodeOptions&, std::vector<std::uint8_t>& out,
                       std::string& error) const {
    // The header holds each side in 16 bits.
    if (picture.Empty() || picture.Width() > 65535 || picture.Height() > 65535) {
        error = "Encode: TGA pictures are 1 to 65535 pixels a side";
        return false;
    }
    const bool alpha = picture.HasAlpha();
    // ID length, map type and map description stay zero, meaning no ID and no map.
    std::vector<std::uint8_t> bytes(18, 0);
    bytes[2] = 2;  // uncompressed true colour
    // Sides are stored little-endian.
    bytes[12] = static_cast<std::uint8_t>(picture.Width());
    bytes[13] = static_cast<std::uint8_t>(picture.Width() >> 8);
    bytes[14] = static_cast<std::uint8_t>(picture.Height());
    bytes[15] = static_cast<std::uint8_t>(picture.Height() >> 8);
    bytes[16] = alpha ? 32 : 24;
    bytes[17] = static_cast<std::uint8_t>(0x20 | (alpha ? 8 : 0));  // top row first, alpha bits
    bytes.reserve(bytes.size() + static_cast<std::size_t>(picture.Width()) * picture.Height() * (alpha ? 4 : 3));
    for (int y = 0; y < picture.Height(); ++y) {
        const std::uint8_t* in = picture.Row(y);
        if (alpha) {
            // ARGB32 rows are already in TGA's blue, green, red, alpha order. Only Width() * 4
            // bytes are taken, which leaves the stride padding out.
            bytes.insert(bytes.end(), in, in + static_cast<std::size_t>(picture.Width()) * 4);
            continue;
        }
        for (int x = 0; x < picture.Width(); ++x, in += 3)
            bytes.insert(bytes.end(), {in[2], in[1], in[0]});
    }
    // Version 2 footer: no extension or developer areas.
    static const char footer[] = "\0\0\0\0\0\0\0\0TRUEVISION-XFILE.";
    // sizeof counts the literal's closing zero, giving 8 + 17 + 1 = 26 bytes: two zero offsets,
    // the signature and its terminating zero.
    bytes.insert(bytes.end(), footer, footer + sizeof footer);
    out = std::move(bytes);
    return true;
}
