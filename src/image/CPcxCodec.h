#pragma once

#include "image/CImageCodec.h"

// PCX (ZSoft): 1, 4 and 8 bits with palettes, 24 and 32 bits in planes; written as RLE 24-bit.
class CPcxCodec : public CImageCodec {
public:
    int Format() const override;
    const char* Name() const override { return "PCX"; }
    bool Detect(std::span<const std::uint8_t> data) const override;
    bool Decode(std::span<const std::uint8_t> data, const CDecodeOptions& options, CPixelBuffer& out,
                std::string& error) const override;
    bool CanEncode() const override { return true; }
    bool Encode(const CPixelBuffer& picture, const CEncodeOptions& options, std::vector<std::uint8_t>& out,
                std::string& error) const override;
};
