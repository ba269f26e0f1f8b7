#pragma once

#include "image/CImageCodec.h"

// PGX, the one-component test format of JPEG 2000: up to 16 bits, either byte order; written as 8-bit grey.
class CPgxCodec : public CImageCodec {
public:
    int Format() const override;
    const char* Name() const override { return "PGX"; }
    bool Detect(std::span<const std::uint8_t> data) const override;
    bool Decode(std::span<const std::uint8_t> data, const CDecodeOptions& options, CPixelBuffer& out,
                std::string& error) const override;
    bool CanEncode() const override { return true; }
    bool Encode(const CPixelBuffer& picture, const CEncodeOptions& options, std::vector<std::uint8_t>& out,
                std::string& error) const override;
};
