#pragma once

#include "image/CImageCodec.h"

// HEIF pictures through libheif: HEVC-coded HEIC (format 16) or AV1-coded AVIF (format 18). libheif
// applies the pictures' rotation and mirror boxes itself, which is how phones store portraits.
class CHeifCodec : public CImageCodec {
public:
    explicit CHeifCodec(int formatNumber) : format(formatNumber) {}

    int Format() const override { return format; }
    const char* Name() const override;
    bool Detect(std::span<const std::uint8_t> data) const override;
    bool Decode(std::span<const std::uint8_t> data, const CDecodeOptions& options, CPixelBuffer& out,
                std::string& error) const override;
    bool CanEncode() const override;
    bool Encode(const CPixelBuffer& picture, const CEncodeOptions& options, std::vector<std::uint8_t>& out,
                std::string& error) const override;

private:
    int format;
};
