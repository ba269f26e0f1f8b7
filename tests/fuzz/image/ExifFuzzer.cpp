// The EXIF block parser, both as a JPEG segment scan and on a bare block.
#include <cstddef>
#include <cstdint>
#include <span>

#include "image/CExifReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    CExifReader fromJpeg;
    fromJpeg.Parse(CExifReader::FindInJpeg(bytes));
    CExifReader bare;
    if (bare.ParseTiff(bytes) && !bare.thumbnail.empty()) {
        volatile std::uint8_t sink = bare.thumbnail.front() ^ bare.thumbnail.back();
        (void)sink;
    }
    return 0;
}
