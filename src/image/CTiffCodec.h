#pragma once

#include "image/CImageCodec.h"

// TIFF through libtiff, first page, any photometric libtiff can convert; the orientation tag is applied.
class CTiffCodec : public CImageCodec {
public:
    int Format() const override;
    const char* Name() const override { return "TIFF"; }
    bool Detect(std::span<const std::uint8_t> data) const override;
    bool Decode(std::span<const std::uint8_t> data, const CDecodeOptions& options, CPixelBuffer& out,
                std::string& error) const override;
    bool CanEncode() const override { return true; }
    bool Encode(const CPixelBuffer& picture, const CEncodeOptions& options, std::vector<std::uint8_t>& out,
                std::string& error) const override;
};
