#pragma once

#include "image/CImageCodec.h"

// WMF and EMF are recognised and refused: no vector renderer is packaged for them.
class CWmfCodec : public CImageCodec {
public:
    int Format() const override;
    const char* Name() const override { return "WMF"; }
    bool Detect(std::span<const std::uint8_t> data) const override;
    bool Decode(std::span<const std::uint8_t> data, const CDecodeOptions& options, CPixelBuffer& out,
                std::string& error) const override;
};
