#pragma once

#include "image/CImageCodec.h"

// JPEG through libjpeg-turbo: DCT-domain scaling for small requests, EXIF orientation applied.
class CJpegCodec : public CImageCodec {
public:
    int Format() const override;
    const char* Name() const override { return "JPEG"; }
    bool Detect(std::span<const std::uint8_t> data) const override;
    bool Decode(std::span<const std::uint8_t> data, const CDecodeOptions& options, CPixelBuffer& out,
                std::string& error) const override;
    bool CanEncode() const override { return true; }
    bool Encode(const CPixelBuffer& picture, const CEncodeOptions& options, std::vector<std::uint8_t>& out,
                std::string& error) const override;

    // The largest DCT scale denominator (1, 2, 4 or 8) whose result still covers cover × cover height
    // pixels (a zero cover side asks nothing of that side; a zero cover asks for the full size).
    static int ChooseScale(int width, int height, int coverWidth, int coverHeight);
    // Decodes at 1/denominator of the stored size, without applying any orientation.
    static bool DecodeScaled(std::span<const std::uint8_t> data, int denominator, CPixelBuffer& out,
                             std::string& error);
    // The stored size of a JPEG, read from its header only.
    static bool ReadSize(std::span<const std::uint8_t> data, int& width, int& height, std::string& error);
    // The size the picture has once its EXIF orientation has turned it upright.
    static bool ReadUprightSize(std::span<const std::uint8_t> data, int& width, int& height, std::string& error);
};
