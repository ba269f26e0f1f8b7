/*
 * Pulls the orientation and the embedded thumbnail out of an EXIF block, checking every offset
 * before it is read. FindInJpeg walks a JPEG's marker segments up to the first scan to find the
 * APP1 segment that starts with the EXIF prefix. Parse strips that prefix, and ParseTiff reads the
 * byte order mark, then IFD0 for the orientation and IFD1 for the thumbnail's offset and length.
 * TiffView does each read in the file's byte order, and Has guards each range. The thumbnail span
 * points into the caller's data, which must outlive it.
 */
#include "image/CExifReader.h"

#include <cstring>

namespace {
constexpr std::uint16_t TAG_ORIENTATION = 0x0112;
constexpr std::uint16_t TAG_THUMBNAIL_OFFSET = 0x0201;
constexpr std::uint16_t TAG_THUMBNAIL_LENGTH = 0x0202;
constexpr std::uint16_t TYPE_SHORT = 3;
constexpr std::uint16_t TYPE_LONG = 4;
constexpr int MAX_ENTRIES = 1000;

struct TiffView {
    std::span<const std::uint8_t> data;
    bool bigEndian = false;

    // Written as a subtraction so offset + length can't wrap: with 100 bytes, Has(98, 4) fails
    // because 4 > 2.
    bool Has(std::size_t offset, std::size_t length) const {
        return offset <= data.size() && length <= data.size() - offset;
    }
    std::uint16_t U16(std::size_t at) const {
        return bigEndian ? static_cast<std::uint16_t>(data[at] << 8 | data[at + 1])
                         : static_cast<std::uint16_t>(data[at + 1] << 8 | data[at]);
    }
    std::uint32_t U32(std::size_t at) const {
        return bigEndian ? (std::uint32_t{U16(at)} << 16 | U16(at + 2)) : (std::uint32_t{U16(at + 2)} << 16 | U16(at));
    }
    // The first value of a SHORT or LONG entry of count 1 (stored in the entry itself).
    bool Value(std::size_t entry, std::uint32_t& value) const {
        const std::uint16_t type = U16(entry + 2);
        // Only single values are taken; with a count of 1, a SHORT or LONG sits inside the entry's
        // 4-byte value field at entry + 8.
        if (U32(entry + 4) != 1)
            return false;
        if (type == TYPE_SHORT)
            value = U16(entry + 8);
        else if (type == TYPE_LONG)
            value = U32(entry + 8);
        else
            return false;
        return true;
    }
};
}  // namespace

bool CExifReader::Parse(std::span<const std::uint8_t> exif) {
    static const std::uint8_t prefix[6] = {'E', 'x', 'i', 'f', 0, 0};
    if (exif.size() < sizeof prefix || std::memcmp(exif.data(), prefix, sizeof prefix) != 0)
        return false;
    return ParseTiff(exif.subspan(sizeof prefix));
}

bool CExifReader::ParseTiff(std::span<const std::uint8_t> tiff) {
    TiffView view{tiff};
    if (!view.Has(0, 8))
        return false;
    if (tiff[0] == 'M' && tiff[1] == 'M')
        view.bigEndian = true;
    else if (!(tiff[0] == 'I' && tiff[1] == 'I'))
        return false;
    // 42 is the TIFF magic number that follows the byte order mark.
    if (view.U16(2) != 42)
        return false;

    std::uint32_t ifd = view.U32(4);
    std::uint32_t thumbOffset = 0, thumbLength = 0;
    // IFD0 holds the orientation, IFD1 the thumbnail; nothing later matters.
    for (int index = 0; index < 2 && ifd != 0; ++index) {
        // A bad IFD0 fails the whole parse, but a bad IFD1 keeps the orientation already found and
        // just leaves the thumbnail out.
        if (!view.Has(ifd, 2))
            return index > 0;
        const int count = view.U16(ifd);
        // 12 bytes per entry plus the 4-byte offset of the next IFD, all checked here before the
        // loop reads them.
        if (count > MAX_ENTRIES || !view.Has(ifd + 2, static_cast<std::size_t>(count) * 12 + 4))
            return index > 0;
        for (int i = 0; i < count; ++i) {
            const std::size_t entry = ifd + 2 + static_cast<std::size_t>(i) * 12;
            std::uint32_t value = 0;
            const std::uint16_t tag = view.U16(entry);
            if (!view.Value(entry, value))
                continue;
            // Orientations outside 1 to 8 are ignored, leaving the default of 1.
            if (index == 0 && tag == TAG_ORIENTATION && value >= 1 && value <= 8)
                orientation = static_cast<int>(value);
            else if (index == 1 && tag == TAG_THUMBNAIL_OFFSET)
                thumbOffset = value;
            else if (index == 1 && tag == TAG_THUMBNAIL_LENGTH)
                thumbLength = value;
        }
        const std::uint32_t next = view.U32(ifd + 2 + static_cast<std::size_t>(count) * 12);
        if (next <= ifd)  // offsets must move forward, which also ends loops
            break;
        ifd = next;
    }
    // Both tags are needed. Their offset counts from the start of the TIFF header, which is where
    // tiff begins.
    if (thumbOffset != 0 && thumbLength != 0 && view.Has(thumbOffset, thumbLength))
        thumbnail = tiff.subspan(thumbOffset, thumbLength);
    return true;
}

std::span<const std::uint8_t> CExifReader::FindInJpeg(std::span<const std::uint8_t> jpeg) {
    if (jpeg.size() < 4 || jpeg[0] != 0xFF || jpeg[1] != 0xD8)
        return {};
    std::size_t at = 2;
    // Each segment needs at least its two marker bytes and its 2-byte length.
    while (at + 4 <= jpeg.size()) {
        if (jpeg[at] != 0xFF)
            return {};
        const std::uint8_t marker = jpeg[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9)  // start of scan or end of image: no EXIF before it
            return {};
        // The length counts its own two bytes but not the marker. A length of 16 means 14 bytes of
        // payload, so the span returned starts at the EXIF prefix and holds length - 2 bytes,
        // which is what Parse expects.
        const std::size_t length = static_cast<std::size_t>(jpeg[at + 2]) << 8 | jpeg[at + 3];
        if (length < 2 || at + 2 + length > jpeg.size())
            return {};
        if (marker == 0xE1 && length >= 8 && std::memcmp(&jpeg[at + 4], "Exif\0\0", 6) == 0)
            return jpeg.subspan(at + 4, length - 2);
        at += 2 + length;
    }
    return {};
}
