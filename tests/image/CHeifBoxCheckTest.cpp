/*
 * Checks that CHeifBoxCheck::Sound accepts small, sound HEIF and AVIF files and refuses ones whose
 * boxes, item extents or image sizes reach past the file or a size limit. One test assembles
 * derived-image files byte by byte with the Bytes builder. The other encodes a real picture with
 * each codec that can encode, damages copies of it three ways, and requires both Sound and the
 * codec's Decode to fail with nothing decoded.
 */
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

// Returns the offset of the four type letters, or 0 when they are absent. No box type can sit at
// offset 0, because every file starts with a size.
std::size_t Find(const std::vector<std::uint8_t>& bytes, const char* type) {
    const auto found = std::search(bytes.begin(), bytes.end(), type, type + 4);
    return found == bytes.end() ? 0 : std::size_t(found - bytes.begin());
}

// Boxes written big-endian: a box is its size, its type and its body.
struct Bytes {
    std::vector<std::uint8_t> data;
    // Writes the low `bytes` bytes of the value, highest first: N(0x4400, 2) gives 0x44 then 0x00.
    Bytes& N(std::uint64_t value, int bytes) {
        for (int k = bytes - 1; k >= 0; --k)
            data.push_back(std::uint8_t(value >> (8 * k)));
        return *this;
    }
    Bytes& Add(const std::vector<std::uint8_t>& more) {
        data.insert(data.end(), more.begin(), more.end());
        return *this;
    }
    Bytes& Box(const char* type, const std::vector<std::uint8_t>& body) {
        N(8 + body.size(), 4);
        data.insert(data.end(), type, type + 4);
        return Add(body);
    }
};

// A file with one derived item (a grid or an overlay) whose description sits in the idat box,
// or, with inFile, in the file's mdat box.
std::vector<std::uint8_t> DerivedImageFile(const char* itemType, std::uint32_t width, std::uint32_t height,
                                           bool inFile = false, std::uint64_t extraOffset = 0) {
    const bool grid = std::strcmp(itemType, "grid") == 0;
    Bytes description;
    description.N(0, 1).N(1, 1);  // version 0, 32-bit sizes
    if (grid)
        description.N(0, 1).N(0, 1);  // one row, one column
    else
        description.N(0, 8);  // fill values
    description.N(width, 4).N(height, 4);

    Bytes infe;
    // Version 2 item info: a 1-byte version, 3 flag bytes, item ID 1, protection index 0, then the
    // item type's four letters.
    infe.N(2, 1).N(0, 3).N(1, 2).N(0, 2).Add({std::uint8_t(itemType[0]), std::uint8_t(itemType[1]),
                                               std::uint8_t(itemType[2]), std::uint8_t(itemType[3])});
    Bytes iinf;
    iinf.N(0, 4).N(1, 2).Box("infe", infe.data);
    const auto iloc = [&](std::uint64_t offset) {
        Bytes box;  // version 1: 4-byte offsets and lengths, no base, one extent
        box.N(1, 1).N(0, 3).N(0x4400, 2).N(1, 2);
        // Item 1. Construction method 1 reads the extent from idat and 0 reads it from the file.
        // Then come data reference 0 and one extent exactly as long as the description, moved on
        // by extraOffset.
        box.N(1, 2).N(inFile ? 0 : 1, 2).N(0, 2).N(1, 2).N(offset + extraOffset, 4).N(description.data.size(), 4);
        return box.data;
    };
    const auto build = [&](std::uint64_t offset) {
        Bytes meta;
        // The meta box starts with 4 bytes of version and flags; its hdlr body is 25 zero bytes.
        meta.N(0, 4).Box("hdlr", std::vector<std::uint8_t>(25, 0)).Box("iinf", iinf.data).Box("iloc", iloc(offset));
        if (!inFile)
            meta.Box("idat", description.data);
        Bytes file;
        file.Box("ftyp", {'h', 'e', 'i', 'c', 0, 0, 0, 0, 'm', 'i', 'f', '1'}).Box("meta", meta.data);
        return file.data;
    };
    if (!inFile)
        return build(0);
    // The iloc offset is always a 4-byte field, so the file built with offset 0 is as long as the
    // real one. Adding mdat's own 8-byte header gives the absolute position of the description.
    const std::size_t mdatBody = build(0).size() + 8;
    Bytes file;
    file.Add(build(mdatBody)).Box("mdat", description.data);
    return file.data;
}

}  // namespace

// libheif allocates a grid's or an overlay's canvas from its description before it reads a tile.
TEST(HeifBoxCheck, RefusesGridAndOverlayCanvasesAboveTheLimit) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> file;
        bool sound;
    };
    // Extents moved on by 4 bytes end 4 bytes past the idat box or past the end of the file. The
    // limit lies somewhere between the sound 3072 pixels and the refused 400 million of the
    // overlay.
    const Case cases[] = {
        {"a grid of 64 x 48 in idat", DerivedImageFile("grid", 64, 48), true},
        {"an overlay of 64 x 48 in idat", DerivedImageFile("iovl", 64, 48), true},
        {"a grid of 64 x 48 in the file", DerivedImageFile("grid", 64, 48, true), true},
        {"a grid of 32768 x 32768", DerivedImageFile("grid", 32768, 32768), false},
        {"an overlay of 20000 x 20000", DerivedImageFile("iovl", 20000, 20000), false},
        {"a grid of 60000 x 60000 in the file", DerivedImageFile("grid", 60000, 60000, true), false},
        {"a grid of zero width", DerivedImageFile("grid", 0, 48), false},
        {"a description beyond the idat box", DerivedImageFile("grid", 64, 48, false, 4), false},
        {"a description beyond the file", DerivedImageFile("grid", 64, 48, true, 4), false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        std::string error;
        EXPECT_EQ(CHeifBoxCheck::Sound(test.file, error), test.sound) << error;
    }
}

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
        // The undamaged encoding must pass, so each refusal below comes from its damage alone.
        ASSERT_TRUE(CHeifBoxCheck::Sound(sound, error)) << error;

        struct Damage {
            const char* what;
            std::function<void(std::vector<std::uint8_t>&)> apply;
        };
        const Damage damages[] = {
            {"a box larger than the file", [](auto& bytes) { Put32(bytes, 0, 0x7fffffff); }},
            {"an image of 4 gigapixels",
             [](auto& bytes) {
                 // Find returns where the type letters start. Four bytes of version and flags
                 // follow, then the width and height at 8 and 12 bytes on; 65536 × 65536 is 2^32
                 // pixels.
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
            // The codec must refuse the damaged bytes as well and leave the output buffer empty.
            EXPECT_FALSE(codec->Decode(bytes, {}, out, error));
            EXPECT_TRUE(out.Empty());
        }
    }
}
