/*
 * Tests picture loading: how CJpegCodec::ChooseScale picks a JPEG reduction, and how
 * CPictureLoader decodes at a covering scale. Further tests cover its EXIF orientation, HEIC
 * rotation, embedded thumbnails, failures and header reads, plus CPixelBuffer's sharing with
 * QImage and CExifReader on whole and cut blocks. Pictures are built in memory from coloured
 * halves or quarters, so the colour at a known spot shows whether a result was turned the right
 * way. The tests expect the reported source size to be the full picture's upright size, whatever
 * was decoded.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "TestPictures.h"
#include "image/CExifReader.h"
#include "image/CImageCodecs.h"
#include "image/CJpegCodec.h"
#include "image/CPictureLoader.h"
#include "image/CxImage.h"
#include "image/ImageFormat.h"
#include "support/TempFolder.h"

namespace {

// Landscape 40 × 20: left half red, right half blue.
CPixelBuffer Halves(int width = 40, int height = 20) {
    CPixelBuffer picture;
    std::string error;
    TestPictures::Ensure(picture.Allocate(width, height, CPixelBuffer::RGB24, error), "allocate");
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = picture.Row(y) + x * 3;
            p[0] = x < width / 2 ? 250 : 0;
            p[1] = 0;
            p[2] = x < width / 2 ? 0 : 250;
        }
    return picture;
}

// Loose bounds, so that JPEG's colour loss on the 250 and 0 values still reads as the intended
// side.
bool Reddish(const std::uint8_t* p) { return p[0] > 180 && p[2] < 70; }
bool Bluish(const std::uint8_t* p) { return p[2] > 180 && p[0] < 70; }

}  // namespace

TEST(JpegScale, PicksTheSmallestScaleThatStillCovers) {
    struct Case {
        int width, height, coverWidth, coverHeight, denominator;
    };
    // The denominator is the largest of 1, 2, 4 or 8 whose rounded-up reduced size still reaches
    // the cover. For 4000 × 3000, covering 500 × 375 gets 8 and covering 501 gets 4; 4001 / 8
    // rounds up to 501. A zero cover side leaves that side free, so 1000 × 750 covering 0 × 375
    // gets 2 and 0 × 376 gets 1. A 0 × 0 cover means the full size.
    const Case cases[] = {
        {4000, 3000, 0, 0, 1},       {4000, 3000, 1344, 756, 2}, {4000, 3000, 80, 60, 8},
        {4000, 3000, 500, 375, 8},   {4000, 3000, 501, 375, 4},  {4000, 3000, 4000, 3000, 1},
        {4000, 3000, 5000, 100, 1},  {4001, 3001, 501, 376, 8},  {1000, 750, 250, 188, 4},
        {1000, 750, 0, 376, 1},      {1000, 750, 0, 375, 2},     {640, 480, 1344, 756, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CJpegCodec::ChooseScale(c.width, c.height, c.coverWidth, c.coverHeight), c.denominator)
            << c.width << "x" << c.height << " covering " << c.coverWidth << "x" << c.coverHeight;
}

TEST(PictureLoader, DecodesJpegsAtTheCoveringScale) {
    // Stored 800 × 600; with orientation 6 it stands upright as 600 × 800, and the cover is upright.
    const auto landscape = TestPictures::Encode(3, Halves(800, 600));
    const auto sideways = TestPictures::JpegWithExif(Halves(800, 600), 6);
    struct Case {
        int orientation, coverWidth, coverHeight, width, height;
    };
    // Sideways cases compare the cover with the upright 600 × 800: 300 × 400 allows a half, but
    // 400 wide needs more than half of 600, so the full picture. Covers below an eighth, such as
    // 80 × 60, still stop at 100 × 75; 190 × 150 gets a quarter, 200 × 150.
    const Case cases[] = {{1, 0, 0, 800, 600},  {1, 400, 300, 400, 300}, {1, 401, 300, 800, 600},
                          {1, 100, 75, 100, 75}, {1, 80, 60, 100, 75},    {1, 190, 150, 200, 150},
                          {6, 300, 400, 300, 400}, {6, 400, 300, 600, 800}, {6, 75, 100, 75, 100}};
    CPictureLoader loader;
    for (const Case& c : cases) {
        CPixelBuffer out;
        ASSERT_TRUE(loader.Decode(c.orientation == 6 ? sideways : landscape, {c.coverWidth, c.coverHeight, false}, out))
            << loader.LastError();
        const std::string what = std::to_string(c.orientation) + ": " + std::to_string(c.coverWidth);
        EXPECT_EQ(out.Width(), c.width) << what;
        EXPECT_EQ(out.Height(), c.height) << what;
        EXPECT_EQ(loader.LastFormat(), CXIMAGE_FORMAT_JPG);
        // The source size is the upright one, not the stored 800 × 600.
        EXPECT_EQ(loader.LastSourceWidth(), c.orientation == 6 ? 600 : 800) << what;
        EXPECT_EQ(loader.LastSourceHeight(), c.orientation == 6 ? 800 : 600) << what;
        EXPECT_TRUE(Reddish(out.Row(0))) << "left side red, which orientation 6 turns to the top";
    }
}

TEST(PictureLoader, ExifRotatedPortraitLoadsUpright) {
    // Orientation 6: the stored picture is turned a quarter to the left; its left side is the top.
    TempFolder folder;
    const std::string path = folder.Write("portrait.jpg", TestPictures::Bytes(TestPictures::JpegWithExif(Halves(), 6)));
    CxImage image;
    ASSERT_TRUE(image.Load(path, CXIMAGE_FORMAT_JPG)) << image.GetLastError();
    // Orientation 6 swaps the sides of the stored 40 × 20.
    ASSERT_EQ(image.GetWidth(), 20u);
    ASSERT_EQ(image.GetHeight(), 40u);
    const CPixelBuffer seen = TestPictures::FromImage(image);
    // Rows 2 and 37 at column 10 lie well inside each half, away from the boundary at row 20.
    EXPECT_TRUE(Reddish(seen.Row(2) + 10 * 3)) << "top is red";
    EXPECT_TRUE(Bluish(seen.Row(37) + 10 * 3)) << "bottom is blue";

    CPictureLoader loader;
    CPixelBuffer out;
    ASSERT_TRUE(loader.Load(path, {}, out));
    EXPECT_EQ(out.Width(), 20);
    EXPECT_TRUE(Reddish(out.Row(2) + 30));
}

TEST(PictureLoader, EveryOrientationEndsUpright) {
    // The upright picture: top-left quarter red, the rest blue. Each orientation stores it
    // differently; the loader must undo that.
    CPixelBuffer upright;
    std::string error;
    ASSERT_TRUE(upright.Allocate(32, 16, CPixelBuffer::RGB24, error));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) {
            std::uint8_t* p = upright.Row(y) + x * 3;
            const bool red = x < 16 && y < 8;
            p[0] = red ? 250 : 0, p[1] = 0, p[2] = red ? 0 : 250;
        }
    // Stored = the inverse of what the orientation asks for.
    const int inverse[9] = {0, 1, 2, 3, 4, 5, 8, 7, 6};
    for (int orientation = 1; orientation <= 8; ++orientation) {
        CPixelBuffer stored;
        ASSERT_TRUE(CPixelBuffer::FromQImage(upright.ToQImage(), stored, error));
        ASSERT_TRUE(stored.ApplyOrientation(inverse[orientation], error));
        CPictureLoader loader;
        CPixelBuffer out;
        ASSERT_TRUE(loader.Decode(TestPictures::JpegWithExif(stored, orientation), {}, out)) << loader.LastError();
        // For orientations 5 to 8 the stored picture is 16 × 32, so a width of 32 shows the sides
        // were swapped back.
        ASSERT_EQ(out.Width(), 32) << orientation;
        EXPECT_TRUE(Reddish(out.Row(2) + 2 * 3)) << orientation;
        EXPECT_TRUE(Bluish(out.Row(13) + 29 * 3)) << orientation;
        EXPECT_TRUE(Bluish(out.Row(2) + 29 * 3)) << orientation;
    }
}

TEST(PictureLoader, HeicRotationIsAppliedOnce) {
    // HEIC stores a portrait as a landscape picture plus a rotation box; libheif applies it.
    const CImageCodec* heif = CImageCodecs::Find(CXIMAGE_FORMAT_HEIF);
    if (!heif->CanEncode())
        GTEST_SKIP() << "no HEVC encoder";
    CEncodeOptions options;
    options.orientation = 6;
    std::vector<std::uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(heif->Encode(Halves(64, 32), options, bytes, error)) << error;
    CPictureLoader loader;
    CPixelBuffer out;
    ASSERT_TRUE(loader.Decode(bytes, {}, out)) << loader.LastError();
    EXPECT_EQ(loader.LastFormat(), CXIMAGE_FORMAT_HEIF);
    // If the loader applied orientation 6 again after libheif, the 64 × 32 encode would end a half
    // turn round and 64 wide. So 32 × 64 shows the rotation was applied once.
    ASSERT_EQ(out.Width(), 32);
    ASSERT_EQ(out.Height(), 64);
    EXPECT_TRUE(Reddish(out.Row(4) + 16 * 3)) << "top is red";
    EXPECT_TRUE(Bluish(out.Row(59) + 16 * 3)) << "bottom is blue";
}

TEST(PictureLoader, ThumbnailRequestsUseALargeEnoughEmbeddedThumbnail) {
    const auto thumbnail = TestPictures::Encode(3, Halves(160, 80));
    const auto jpeg = TestPictures::JpegWithExif(Halves(640, 320), 1, thumbnail);
    struct Case {
        CPictureLoader::Request request;
        bool usesThumbnail;
        int width;
    };
    // The thumbnail is 160 × 80 and the picture 640 × 320. A cover of 80 × 40 takes the thumbnail
    // halved, and 160 × 80 takes it whole. 161 × 80 is beyond it, so the picture is decoded at a
    // half, 320, since a quarter would give only 160.
    const Case cases[] = {{{80, 40, true}, true, 80},      // thumbnail at 1/2
                          {{160, 80, true}, true, 160},
                          {{161, 80, true}, false, 320},   // too small: the picture at 1/2
                          {{80, 40, false}, false, 80},    // no thumbnail asked for: picture at 1/8
                          {{0, 0, true}, false, 640}};     // no cover: the full picture
    for (const Case& c : cases) {
        CPictureLoader loader;
        CPixelBuffer out;
        ASSERT_TRUE(loader.Decode(jpeg, c.request, out)) << loader.LastError();
        EXPECT_EQ(loader.UsedThumbnail(), c.usesThumbnail) << c.request.coverWidth;
        EXPECT_EQ(out.Width(), c.width) << c.request.coverWidth;
        // Even when the thumbnail is decoded, the reported source size is the full picture's.
        EXPECT_EQ(loader.LastSourceWidth(), 640) << c.request.coverWidth;
        EXPECT_EQ(loader.LastSourceHeight(), 320) << c.request.coverWidth;
    }
    // A sideways picture's thumbnail turns with it; the source size is the upright one.
    CPictureLoader turned;
    CPixelBuffer upright;
    // Upright, the thumbnail is 80 × 160, so the 40 × 80 cover takes it halved; the source size
    // comes out turned, 320 × 640.
    ASSERT_TRUE(turned.Decode(TestPictures::JpegWithExif(Halves(640, 320), 6, thumbnail), {40, 80, true}, upright));
    EXPECT_TRUE(turned.UsedThumbnail());
    EXPECT_EQ(upright.Width(), 40);
    EXPECT_EQ(upright.Height(), 80);
    EXPECT_EQ(turned.LastSourceWidth(), 320);
    EXPECT_EQ(turned.LastSourceHeight(), 640);

    // A thumbnail of another shape (letterboxed) is not used.
    const auto square = TestPictures::JpegWithExif(Halves(640, 320), 1, TestPictures::Encode(3, Halves(160, 160)));
    CPictureLoader loader;
    CPixelBuffer out;
    ASSERT_TRUE(loader.Decode(square, {80, 40, true}, out));
    EXPECT_FALSE(loader.UsedThumbnail());
}

TEST(PictureLoader, UnreadableFilesFailWithAReason) {
    TempFolder folder;
    const auto jpeg = TestPictures::Encode(3, Halves());
    struct Case {
        const char* name;
        std::string bytes;
    };
    // An empty file, plain text, the first half of a JPEG and a bare PNG signature. Each error
    // must name the file and leave the output empty.
    const Case cases[] = {{"empty.jpg", ""},
                          {"text.jpg", "just some text, not a picture at all"},
                          {"cut.jpg", TestPictures::Bytes(jpeg).substr(0, jpeg.size() / 2)},
                          {"header.png", "\x89PNG\r\n\x1a\n"}};
    for (const Case& c : cases) {
        CPictureLoader loader;
        CPixelBuffer out;
        EXPECT_FALSE(loader.Load(folder.Write(c.name, c.bytes), {}, out)) << c.name;
        EXPECT_NE(loader.LastError().find(c.name), std::string::npos) << loader.LastError();
        EXPECT_TRUE(out.Empty());
    }
    CPictureLoader loader;
    CPixelBuffer out;
    EXPECT_FALSE(loader.Load(folder / "missing.jpg", {}, out));
    EXPECT_FALSE(loader.Load(folder.Path().string(), {}, out)) << "a folder is no picture";
}

// Readable or not, and the upright size, from the header where the format has one.
TEST(PictureLoader, ReadHeaderTellsAPictureAndItsUprightSize) {
    TempFolder folder;
    struct Case {
        const char* name;
        std::string bytes;
        bool readable;
        int width, height;
    };
    // turned.jpg is stored 80 × 60 with orientation 6, so its upright header size is 60 × 80.
    const Case cases[] = {
        {"turned.jpg", TestPictures::Bytes(TestPictures::JpegWithExif(Halves(80, 60), 6)), true, 60, 80},
        {"plain.jpg", TestPictures::Bytes(TestPictures::Encode(CXIMAGE_FORMAT_JPG, Halves(40, 20))), true, 40, 20},
        {"other.png", TestPictures::Bytes(TestPictures::Encode(CXIMAGE_FORMAT_PNG, Halves(30, 10))), true, 30, 10},
        {"text.jpg", "just some text, not a picture at all", false, 0, 0},
        {"empty.jpg", "", false, 0, 0},
        {"header.png", "\x89PNG\r\n\x1a\n", false, 0, 0},
    };
    for (const Case& c : cases) {
        CPictureLoader loader;
        EXPECT_EQ(loader.ReadHeader(folder.Write(c.name, c.bytes)), c.readable) << c.name;
        if (c.readable) {
            EXPECT_EQ(loader.LastSourceWidth(), c.width) << c.name;
            EXPECT_EQ(loader.LastSourceHeight(), c.height) << c.name;
        }
    }
    CPictureLoader loader;
    EXPECT_FALSE(loader.ReadHeader(folder / "missing.jpg"));
    EXPECT_FALSE(loader.ReadHeader(folder.Path().string())) << "a folder is no picture";
}

TEST(PictureLoader, BuffersShareTheirPixelsWithQImage) {
    CPixelBuffer picture = Halves(6, 3);
    const QImage image = picture.ToQImage();
    // Equal addresses show that ToQImage wraps the buffer's own rows rather than copying them. The
    // colours confirm the red, green, blue byte order.
    EXPECT_EQ(image.constBits(), picture.Row(0));
    EXPECT_EQ(image.pixel(0, 0), qRgb(250, 0, 0));
    EXPECT_EQ(image.pixel(5, 2), qRgb(0, 0, 250));
}

TEST(ExifReader, ReadsOrientationAndThumbnailAndRejectsBrokenBlocks) {
    const auto thumbnail = TestPictures::Encode(3, Halves(16, 8));
    const auto jpeg = TestPictures::JpegWithExif(Halves(), 3, thumbnail);
    CExifReader exif;
    // Parse takes the EXIF block that FindInJpeg finds, and the thumbnail must come back byte for
    // byte.
    ASSERT_TRUE(exif.Parse(CExifReader::FindInJpeg(jpeg)));
    EXPECT_EQ(exif.orientation, 3);
    ASSERT_EQ(exif.thumbnail.size(), thumbnail.size());
    EXPECT_TRUE(std::equal(thumbnail.begin(), thumbnail.end(), exif.thumbnail.begin()));

    // Copied into an owned vector, so that prefixes of it can be parsed.
    std::vector<std::uint8_t> block(CExifReader::FindInJpeg(jpeg).begin(), CExifReader::FindInJpeg(jpeg).end());
    for (const std::size_t cut : {std::size_t{4}, std::size_t{10}, std::size_t{20}, block.size() - 10}) {
        CExifReader partial;
        const std::vector<std::uint8_t> shortened(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(cut));
        // Parse's result is not checked. What is required is that no thumbnail comes from a block
        // cut at 4, 10 or 20 bytes, or 10 bytes before its end.
        partial.Parse(shortened);
        EXPECT_TRUE(partial.thumbnail.empty()) << cut;
    }
    // A JPEG encoded without EXIF has no block to find.
    EXPECT_TRUE(CExifReader::FindInJpeg(TestPictures::Encode(3, Halves())).empty());
}
