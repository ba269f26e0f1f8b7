/*
 * Declares the PNG codec as a CImageCodec: its format identifier, the name "PNG", signature
 * detection, decoding into a CPixelBuffer and encoding to bytes, with CanEncode reporting true.
 */
#pragma once

#include "image/CImageCodec.h"

// PNG through libpng; alpha and transparency chunks become an alpha channel.
class CPngCodec : public CImageCodec {
public:
    int Format() const override;
    const char* Name() const override { return "PNG"; }
    bool Detect(std::span<const std::uint8_t> data) const override;
    bool Decode(std::span<const std::uint8_t> data, const CDecodeOptions& options, CPixelBuffer& out,
                std::string& error) const override;
    bool CanEncode() const override { return true; }
    bool Encode(const CPixelBuffer& picture, const CEncodeOptions& options, std::vector<std::uint8_t>& out,
                std::string& error) const override;
};
