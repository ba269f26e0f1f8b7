#pragma once

#include "image/CImageCodec.h"

// BMP: read through Qt (every depth and compression), written as plain 24-bit bottom-up rows.
class CBmpCodec : public CImageCodec {
public:
    int Format() const override;
    const char* Name() const override { return "BMP"; }
    bool Detect(std::span<const std::uint8_t> data) const override;
    bool Decode(std::span<const std::uint8_t> data, const CDecodeOptions& options, CPixelBuffer& out,
                std::string& error) const override;
    bool CanEncode() const override { return true; }
    bool Encode(const CPixelBuffer& picture, const CEncodeOptions& options, std::vector<std::uint8_t>& out,
                std::string& error) const override;
};
