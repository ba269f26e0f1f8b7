/*
 * The fallback Encode for codecs that cannot write: it names the format in error and always fails.
 */
#include "image/CImageCodec.h"

bool CImageCodec::Encode(const CPixelBuffer&, const CEncodeOptions&, std::vector<std::uint8_t>&,
                         std::string& error) const {
    error = std::string("Encode: ") + Name() + " pictures cannot be written";
    return false;
}
