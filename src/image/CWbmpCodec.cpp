/*
 * Recognises WBMP data itself and hands decoding and encoding to CQtImageIO under the "wbmp"
 * format name.
 */
#include "image/CWbmpCodec.h"

#include "image/CQtImageIO.h"
#include "image/ImageFormat.h"

int CWbmpCodec::Format() const { return CXIMAGE_FORMAT_WBMP; }

bool CWbmpCodec::Detect(std::span<const std::uint8_t> data) const {
    // type 0, fixed header 0, width and height as multi-byte integers, then the rows
    if (data.size() < 4 || data[0] != 0 || (data[1] & 0x9F) != 0)
        return false;
    // Reading starts after the type byte and the header byte, in which only the bits of 0x60 may
    // be set.
    std::size_t at = 2;
    std::uint64_t sides[2] = {0, 0};
    // Each side is big-endian in 7-bit groups, a set top bit meaning another byte follows; more
    // than 4 bytes, running off the end, or a zero side rejects the data.
    for (std::uint64_t& side : sides) {
        for (int i = 0;; ++i) {
            if (at >= data.size() || i == 4)
                return false;
            side = side << 7 | (data[at] & 0x7F);
            if (!(data[at++] & 0x80))
                break;
        }
        if (side == 0)
            return false;
    }
    // The remaining bytes must hold every row padded to whole bytes: a 10 by 3 picture needs 2
    // bytes per row, 6 in all.
    return data.size() - at >= (sides[0] + 7) / 8 * sides[1];
}

bool CWbmpCodec::Decode(std::span<const std::uint8_t> data, const CDecodeOptions&, CPixelBuffer& out,
                        std::string& error) const {
    return CQtImageIO::Decode(data, "wbmp", Name(), out, error);
}

bool CWbmpCodec::Encode(const CPixelBuffer& picture, const CEncodeOptions& options, std::vector<std::uint8_t>& out,
                        std::string& error) const {
    return CQtImageIO::Encode(picture, "wbmp", Name(), options.quality, out, error);
}
