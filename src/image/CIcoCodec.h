#pragma once

#include "image/CImageCodec.h"

// ICO and CUR through Qt's handler (the first picture of the file); written as a one-picture icon.
class CIcoCodec : public CImageCodec {
public:
    int Format() const override;
    const char* Name() const override { return "ICO"; }
    bool Detect(std::span<const std::uint8_t> data) const override;
    bool Decode(std::span<const std::uint8_t> data, const CDecodeOptions& options, CPixelBuffer& out,
                std::string& error) const override;
    bool CanEncode() const override { return true; }
    bool Encode(const CPixelBuffer& picture, const CEncodeOptions& options, std::vector<std::uint8_t>& out,
                std::string& error) const override;
};
