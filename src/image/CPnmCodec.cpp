/*
 * Handles the portable anymap formats. Detect checks the two-character magic itself, while
 * decoding and encoding go to CQtImageIO under Qt's "ppm" handler name. Decode options are
 * ignored, and only the quality of the encode options is passed on.
 */
#include "image/CPnmCodec.h"

#include "image/CQtImageIO.h"
#include "image/ImageFormat.h"

int CPnmCodec::Format() const { return CXIMAGE_FORMAT_PNM; }

bool CPnmCodec::Detect(std::span<const std::uint8_t> data) const {
    // "P1" to "P6" followed by white space or a comment
    if (data.size() < 3 || data[0] != 'P' || data[1] < '1' || data[1] > '6')
        return false;
    const std::uint8_t next = data[2];
    // E.g. "P6\n" and "P3 " pass, while "P7" and "P6x" do not.
    return next == ' ' || next == '\n' || next == '\r' || next == '\t' || next == '#';
}

bool CPnmCodec::Decode(std::span<const std::uint8_t> data, const CDecodeOptions&, CPixelBuffer& out,
                       std::string& error) const {
    return CQtImageIO::Decode(data, "ppm", Name(), out, error);
}

bool CPnmCodec::Encode(const CPixelBuffer& picture, const CEncodeOptions& options, std::vector<std::uint8_t>& out,
                       std::string& error) const {
    return CQtImageIO::Encode(picture, "ppm", Name(), options.quality, out, error);
}
