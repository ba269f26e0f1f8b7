/*
 * Recognises Windows and enhanced metafiles by their headers but refuses to decode any of them.
 */
#include "image/CWmfCodec.h"

#include "image/ImageFormat.h"

int CWmfCodec::Format() const { return CXIMAGE_FORMAT_WMF; }

bool CWmfCodec::Detect(std::span<const std::uint8_t> data) const {
    if (data.size() >= 4 && data[0] == 0xD7 && data[1] == 0xCD && data[2] == 0xC6 && data[3] == 0x9A)
        return true;  // placeable metafile
    // The first byte is the metafile type, 1 or 2, and 18 bytes are required for the full header.
    if (data.size() >= 18 && (data[0] == 1 || data[0] == 2) && data[1] == 0 && data[2] == 9 && data[3] == 0 &&
        (data[4] == 0 && (data[5] == 1 || data[5] == 3)))
        return true;  // standard metafile header: type, header size 9 words, version 0x100 or 0x300
    // Record type 1 at the start and the " EMF" signature at offset 40.
    return data.size() >= 44 && data[0] == 1 && data[1] == 0 && data[2] == 0 && data[3] == 0 && data[40] == ' ' &&
           data[41] == 'E' && data[42] == 'M' && data[43] == 'F';  // enhanced metafile
}

// Every input fails with this same message.
bool CWmfCodec::Decode(std::span<const std::uint8_t>, const CDecodeOptions&, CPixelBuffer&,
                       std::string& error) const {
    error = "WMF: metafile pictures (WMF, EMF) are not supported";
    return false;
}
