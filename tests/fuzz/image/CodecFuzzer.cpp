// Feeds one reader arbitrary bytes, as CxImage::Load does with a file's content.
#include <cstddef>
#include <cstdint>
#include <span>

#include "image/CImageCodecs.h"

// libheif's dav1d decoder loses a small block on some damaged AVIF streams (a known libheif fault);
// it is not ours to fix, and every other leak still fails the run.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdav1d\n"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CPixelBuffer::SetPixelLimit(4'000'000);  // large enough for any seed, small enough to stay fast
    const CImageCodec* codec = CImageCodecs::Find(FUZZ_FORMAT);
    const std::span<const std::uint8_t> bytes(data, size);
    CPixelBuffer out;
    std::string error;
    if (codec->Detect(bytes) && codec->Decode(bytes, {}, out, error)) {
        // touch every row: a buffer claimed as decoded must be fully there
        volatile std::uint8_t sink = 0;
        for (int y = 0; y < out.Height(); ++y)
            sink = sink + out.Row(y)[out.Width() * out.BytesPerPixel() - 1];
    }
    return 0;
}
