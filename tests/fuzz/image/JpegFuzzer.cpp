// JPEG through the picture loader: DCT-scaled decodes, EXIF orientation and embedded thumbnails.
#include <cstddef>
#include <cstdint>
#include <span>

#include "image/CJpegCodec.h"
#include "image/CPictureLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CPixelBuffer::SetPixelLimit(4'000'000);
    if (size < 1)
        return 0;
    // The first byte picks the request, the rest is the file.
    const int choice = data[0];
    const std::span<const std::uint8_t> bytes(data + 1, size - 1);
    CPictureLoader::Request request;
    request.coverWidth = (choice & 7) * 40;
    request.coverHeight = (choice >> 3 & 7) * 30;
    request.thumbnail = choice & 0x40;
    CPictureLoader loader;
    CPixelBuffer out;
    if (CJpegCodec().Detect(bytes))
        loader.Decode(bytes, request, out);
    return 0;
}
