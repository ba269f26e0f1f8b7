#pragma once

#include "image/CImageCodec.h"

// TGA (Truevision): colour-mapped, true-colour and grey, plain or run-length encoded, 8 to 32 bits;
// written as uncompressed 24- or 32-bit rows, top row first.
class CTgaCodec : public CImageCodec {
public:
    int Format() const override;
    const char* Name() const override { return "TGA"; }
    bool Detect(std::span<const std::uint8_t> data) const override;
    bool Decode(std::span<const std::uint8_t> data, const CDecodeOptions& options, CPixelBuffer& out,
                std::string& error) const override;
    bool CanEncode() const override { return true; }
    bool Encode(const CPixelBuffer& picture, const CEncodeOptions& options, std::vector<std::uint8_t>& out,
                std::string& error) const override;
};
