#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "TestPictures.h"
#include "image/CHeifBoxCheck.h"
#include "image/CImageCodecs.h"
#include "image/ImageFormat.h"

namespace {

// Writes a big-endian 32-bit number at the offset.
void Put32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (int k = 0; k < 4; ++k)
        bytes[at + k] = std::uint8_t(value >> (24 - 8 * k));
}

std::size_t Find(const std::vector<std::uint8_t>& bytes, const char* type) {
    const auto found = std::search(bytes.begin(), bytes.end(), type, type + 4);
    return found == bytes.end() ? 0 : std::size_t(found - bytes.begin());
}

}  // namespace

// A damaged file whose numbers would have libheif allocate far more than the file holds is refused
// before libheif sees it; sound files of both kinds pass.
TEST(HeifBoxCheck, RefusesBoxesAndImagesLargerThanTheFileOrTheLimit) {
    for (const int format : {CXIMAGE_FORMAT_HEIF, CXIMAGE_FORMAT_AVIF}) {
        const CImageCodec* codec = CImageCodecs::Find(format);
        if (!codec->CanEncode())
            continue;
        SCOPED_TRACE(codec->Name());
        CPixelBuffer picture;
        std::string error;
        ASSERT_TRUE(picture.Allocate(64, 48, CPixelBuffer::RGB24, error));
        std::vector<std::uint8_t> sound;
        ASSERT_TRUE(codec->Encode(picture, {}, sound, error)) << error;
        ASSERT_TRUE(CHeifBoxCheck::Sound(sound, error)) << error;

        struct Damage {
            const char* what;
            std::function<void(std::vector<std::uint8_t>&)> apply;
        };
        const Damage damages[] = {
            {"a box larger than the file", [](auto& bytes) { Put32(bytes, 0, 0x7fffffff); }},
            {"an image of 4 gigapixels",
             [](auto& bytes) {
                 const std::size_t ispe = Find(bytes, "ispe");
                 ASSERT_NE(ispe, 0u);
                 Put32(bytes, ispe + 8, 65536);
                 Put32(bytes, ispe + 12, 65536);
             }},
            {"a file cut inside its boxes", [](auto& bytes) { bytes.resize(Find(bytes, "meta") + 40); }},
        };
        for (const Damage& damage : damages) {
            SCOPED_TRACE(damage.what);
            std::vector<std::uint8_t> bytes = sound;
            damage.apply(bytes);
            EXPECT_FALSE(CHeifBoxCheck::Sound(bytes, error));
            CPixelBuffer out;
            EXPECT_FALSE(codec->Decode(bytes, {}, out, error));
            EXPECT_TRUE(out.Empty());
        }
    }
}
