#pragma once

#include "image/CImageCodec.h"

// JPEG 2000 through OpenJPEG, as a JP2 file (format 11) or a bare code stream (format 12).
// Written losslessly with the reversible wavelet.
class CJpeg2000Codec : public CImageCodec {
public:
    explicit CJpeg2000Codec(int formatNumber) : format(formatNumber) {}

    int Format() const override { return format; }
    const char* Name() const override;
    bool Detect(std::span<const std::uint8_t> data) const override;
    bool Decode(std::span<const std::uint8_t> data, const CDecodeOptions& options, CPixelBuffer& out,
                std::string& error) const override;
    bool CanEncode() const override { return true; }
    bool Encode(const CPixelBuffer& picture, const CEncodeOptions& options, std::vector<std::uint8_t>& out,
                std::string& error) const override;

private:
    int format;
};
