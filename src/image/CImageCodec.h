#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "image/CDecodeOptions.h"
#include "image/CEncodeOptions.h"
#include "image/CPixelBuffer.h"

// The reader and writer of one file format. Decoders work on the whole file in memory, never trust
// it, and leave the output untouched when they fail.
class CImageCodec {
public:
    virtual ~CImageCodec() = default;

    virtual int Format() const = 0;
    virtual const char* Name() const = 0;
    // A cheap look at the first bytes (the whole file when it is short): could this be our format?
    virtual bool Detect(std::span<const std::uint8_t> data) const = 0;
    virtual bool Decode(std::span<const std::uint8_t> data, const CDecodeOptions& options, CPixelBuffer& out,
                        std::string& error) const = 0;
    virtual bool CanEncode() const { return false; }
    virtual bool Encode(const CPixelBuffer& picture, const CEncodeOptions& options, std::vector<std::uint8_t>& out,
                        std::string& error) const;
};
