#pragma once

#include "image/CImageCodec.h"

// Sun raster: 1, 8, 24 and 32 bits, plain and run-length encoded, with colour maps; written as 24-bit.
class CRasCodec : public CImageCodec {
public:
    int Format() const override;
    const char* Name() const override { return "RAS"; }
    bool Detect(std::span<const std::uint8_t> data) const override;
    bool Decode(std::span<const std::uint8_t> data, const CDecodeOptions& options, CPixelBuffer& out,
                std::string& error) const override;
    bool CanEncode() const override { return true; }
    bool Encode(const CPixelBuffer& picture, const CEncodeOptions& options, std::vector<std::uint8_t>& out,
                std::string& error) const override;
};
