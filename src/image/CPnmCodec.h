/*
 * Declares the PNM codec as a CImageCodec named "PNM" with encoding enabled; format, detection,
 * decoding and encoding are defined out of line.
 */
#pragma once

#include "image/CImageCodec.h"

// PBM, PGM and PPM through Qt's handler; written as binary PPM.
class CPnmCodec : public CImageCodec {
public:
    int Format() const override;
    const char* Name() const override { return "PNM"; }
    bool Detect(std::span<const std::uint8_t> data) const override;
    bool Decode(std::span<const std::uint8_t> data, const CDecodeOptions& options, CPixelBuffer& out,
                std::string& error) const override;
    bool CanEncode() const override { return true; }
    bool Encode(const CPixelBuffer& picture, const CEncodeOptions& options, std::vector<std::uint8_t>& out,
                std::string& error) const override;
};
