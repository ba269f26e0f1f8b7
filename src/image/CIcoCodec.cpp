/*
 * Recognises ICO and CUR headers itself and hands reading and writing to CQtImageIO with the "ico"
 * handler. Pictures too large for an icon are refused before writing.
 */
#include "image/CIcoCodec.h"

#include "image/CQtImageIO.h"
#include "image/ImageFormat.h"

int CIcoCodec::Format() const { return CXIMAGE_FORMAT_ICO; }

bool CIcoCodec::Detect(std::span<const std::uint8_t> data) const {
    // reserved 0, type 1 (icon) or 2 (cursor), at least one entry
    return data.size() >= 22 && data[0] == 0 && data[1] == 0 && (data[2] == 1 || data[2] == 2) && data[3] == 0 &&
           (data[4] | data[5]) != 0;
}

bool CIcoCodec::Decode(std::span<const std::uint8_t> data, const CDecodeOptions&, CPixelBuffer& out,
                       std::string& error) const {
    return CQtImageIO::Decode(data, "ico", Name(), out, error);
}

bool CIcoCodec::Encode(const CPixelBuffer& picture, const CEncodeOptions& options, std::vector<std::uint8_t>& out,
                       std::string& error) const {
    // 256 is the largest side an icon directory entry can record.
    if (picture.Width() > 256 || picture.Height() > 256) {
        error = "Encode: ICO pictures are at most 256 x 256 pixels";
        return false;
    }
    return CQtImageIO::Encode(picture, "ico", Name(), options.quality, out, error);
}
