#pragma once

#include "image/CImageCodec.h"

// WebP through libwebp: lossy and lossless, alpha kept; written lossless at quality 100, else lossy.
class CWebpCodec : public CImageCodec {
public:
    int Format() const override;
    const char* Name() const override { return "WebP"; }
    bool Detect(std::span<const std::uint8_t> data) const override;
    bool Decode(std::span<const std::uint8_t> data, const CDecodeOptions& options, CPixelBuffer& out,
                std::string& error) const override;
    bool CanEncode() const override { return true; }
    bool Encode(const CPixelBuffer& picture, const CEncodeOptions& options, std::vector<std::uint8_t>& out,
                std::string& error) const override;
};
