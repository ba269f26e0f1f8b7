/*
 * Checks CxImage geometry: how Create rounds bit depths and pads rows, how Resample shrinks by
 * averaging and grows by interpolating, how Crop reads its corners, and how rotations, Flip and
 * Mirror move pixels and alpha. Numbered writes each pixel's own coordinates into its colour so a
 * result can be traced back to its source pixel, and SetGrey writes one value to all three
 * channels so Blue reads it back. CxImage counts y from the bottom row, and every expected value
 * here follows that, except the corners Crop takes, which count from the top.
 */
#include <gtest/gtest.h>

#include "TestPictures.h"
#include "image/CxImage.h"

namespace {

// A 24-bit picture whose pixel (x, y) (bottom-up) has blue x, green y, red x + 10 * y.
CxImage Numbered(std::uint32_t width, std::uint32_t height) {
    // Channels are single bytes, so x, y and x + 10 × y wrap past 255; the checks read only values
    // that stay below that.
    CxImage image;
    image.Create(width, height, 24);
    for (long y = 0; y < long(height); ++y)
        for (long x = 0; x < long(width); ++x)
            image.SetPixelColor(x, y, RGBQUAD{std::uint8_t(x), std::uint8_t(y), std::uint8_t(x + 10 * y), 0});
    return image;
}

void SetGrey(CxImage& image, long x, long y, int value) {
    image.SetPixelColor(x, y, RGBQUAD{std::uint8_t(value), std::uint8_t(value), std::uint8_t(value), 0});
}

// Blue alone is enough for pictures filled through SetGrey, whose channels are equal.
int Blue(const CxImage& image, long x, long y) { return image.GetPixelColor(x, y).rgbBlue; }

}  // namespace

// Worked case: width 33 at 1 bit needs 33 bits, 5 bytes, padded to 8; width 3 at a requested 32
// bits is stored at 24, 9 bytes padded to 12. Rows are padded to a multiple of 4 bytes.
TEST(CxImageCreate, RoundsDepthAndPadsRows) {
    struct Case {
        std::uint32_t width, requested, bpp, rowBytes, colours;
    };
    // Requested depths become 1, 4, 8 or 24: 2 gives 4, 7 gives 8, and 16 and 32 both give 24;
    // palettes hold 2, 16 or 256 colours and 24 bits has none.
    const Case cases[] = {{5, 1, 1, 4, 2},  {33, 1, 1, 8, 2},  {5, 2, 4, 4, 16},   {9, 4, 4, 8, 16},
                          {5, 7, 8, 8, 256}, {5, 16, 24, 16, 0}, {4, 24, 24, 12, 0}, {3, 32, 24, 12, 0}};
    for (const Case& c : cases) {
        CxImage image;
        ASSERT_TRUE(image.Create(c.width, 3, c.requested));
        EXPECT_EQ(image.GetBpp(), c.bpp) << c.requested;
        EXPECT_EQ(image.GetEffWidth(), c.rowBytes) << c.width << " x " << c.requested;
        EXPECT_EQ(image.GetNumColors(), c.colours);
        // The pixel data is exactly rowBytes for each of the 3 rows.
        EXPECT_EQ(image.GetSize(), c.rowBytes * 3);
        for (std::uint32_t i = 0; i < image.GetSize(); ++i)
            ASSERT_EQ(image.GetBits()[i], 0) << "a new picture is black";
    }
}

TEST(CxImageCreate, RefusesEmptySizesAndEmptyPicturesDoNothing) {
    CxImage image;
    // A zero side fails with a fixed message and leaves no valid picture; each later call then
    // fails or returns 0.
    EXPECT_FALSE(image.Create(0, 5, 24));
    EXPECT_STREQ(image.GetLastError(), "CxImage::Create : width and height must be greater than zero");
    EXPECT_FALSE(image.IsValid());
    EXPECT_FALSE(image.Resample(2, 2));
    EXPECT_FALSE(image.Crop(0, 0, 1, 1));
    EXPECT_FALSE(image.RotateLeft());
    EXPECT_FALSE(image.Flip());
    EXPECT_FALSE(image.Mirror());
    EXPECT_EQ(image.DrawString(nullptr, 0, 0, "x", RGBQUAD{}, "", 10, 400, false, false, true), 0);
    EXPECT_FALSE(image.Save("/tmp/never-written.bmp", 1));
}

TEST(CxImageResample, SameSizeChangesNoByte) {
    CxImage image = Numbered(7, 5);
    const auto before = TestPictures::Snapshot(image);
    // With 0 as the third argument, a same-size resample keeps every byte.
    EXPECT_TRUE(image.Resample(7, 5, 0));
    EXPECT_EQ(TestPictures::Snapshot(image), before);
}

TEST(CxImageResample, HalvingGivesTruncatedBlockMeans) {
    CxImage image;
    image.Create(4, 4, 24);
    // Indexed [y][x] with y counted from the bottom row.
    const int values[4][4] = {{0, 1, 10, 20}, {2, 4, 30, 41}, {100, 101, 7, 7}, {103, 103, 7, 8}};
    for (long y = 0; y < 4; ++y)
        for (long x = 0; x < 4; ++x)
            SetGrey(image, x, y, values[y][x]);
    ASSERT_TRUE(image.Resample(2, 2, 0));
    ASSERT_EQ(image.GetWidth(), 2u);
    ASSERT_EQ(image.GetHeight(), 2u);
    // (0+1+2+4)/4, (10+20+30+41)/4, (100+101+103+103)/4, (7+7+7+8)/4, all truncated
    EXPECT_EQ(Blue(image, 0, 0), 1);
    EXPECT_EQ(Blue(image, 1, 0), 25);
    EXPECT_EQ(Blue(image, 0, 1), 101);
    EXPECT_EQ(Blue(image, 1, 1), 7);
}

TEST(CxImageResample, ShrinkingByUnevenFactorsAveragesAreas) {
    // A flat picture stays flat whatever the factors; a 3 → 2 shrink mixes neighbours by overlap.
    CxImage flat;
    flat.Create(30, 21, 24);
    for (long y = 0; y < 21; ++y)
        for (long x = 0; x < 30; ++x)
            SetGrey(flat, x, y, 200);
    // 30 × 21 to 7 × 5 uses uneven factors, 30/7 and 21/5; the check allows 1 either way.
    ASSERT_TRUE(flat.Resample(7, 5));
    for (long y = 0; y < 5; ++y)
        for (long x = 0; x < 7; ++x)
            EXPECT_NEAR(Blue(flat, x, y), 200, 1) << x << "," << y;

    CxImage row;
    row.Create(3, 3, 24);
    for (long y = 0; y < 3; ++y)
        for (long x = 0; x < 3; ++x)
            SetGrey(row, x, y, x == 1 ? 90 : 0);
    ASSERT_TRUE(row.Resample(2, 2));
    // each result pixel covers 1.5 source columns: one whole and half of the middle one
    EXPECT_NEAR(Blue(row, 0, 0), 30, 1);
    EXPECT_NEAR(Blue(row, 1, 0), 30, 1);
}

TEST(CxImageResample, DoublingSamplesAtHalfPositionsAndRepeatsTheEdge) {
    CxImage image;
    image.Create(2, 2, 24);
    SetGrey(image, 0, 0, 0);
    SetGrey(image, 1, 0, 100);
    SetGrey(image, 0, 1, 40);
    SetGrey(image, 1, 1, 200);
    // Each result pixel reads the source at half its position, and positions past the last source
    // pixel reuse it.
    ASSERT_TRUE(image.Resample(4, 4, 0));
    // columns at source x 0, 0.5, 1, 1 and rows at source y 0, 0.5, 1, 1
    const int expected[4][4] = {{0, 50, 100, 100}, {20, 85, 150, 150}, {40, 120, 200, 200}, {40, 120, 200, 200}};
    // Middle values average their neighbours: result (1, 1) sits between all four, (0 + 100 + 40 +
    // 200) / 4 = 85.
    for (long y = 0; y < 4; ++y)
        for (long x = 0; x < 4; ++x)
            EXPECT_EQ(Blue(image, x, y), expected[y][x]) << x << "," << y;
}

TEST(CxImageResample, PalettedPicturesMapBackToThePaletteAndAlphaIsSampled) {
    CxImage image;
    image.Create(4, 2, 8);
    image.SetPaletteColor(1, RGBQUAD{0, 0, 255, 0});
    image.SetPixelIndex(2, 0, 1);
    image.SetPixelIndex(3, 0, 1);
    image.AlphaCreate();
    image.AlphaSet(3, 1, 7);
    // A paletted picture stays 8 bits when doubled; index 1 at source column 3 reaches result
    // column 7, and alpha 7 at (3, 1) reaches (7, 3).
    ASSERT_TRUE(image.Resample(8, 4));
    EXPECT_EQ(image.GetBpp(), 8u);
    EXPECT_EQ(image.GetPixelIndex(7, 0), 1);
    EXPECT_EQ(image.GetPixelIndex(0, 0), 0);
    EXPECT_EQ(image.AlphaGet(7, 3), 7);
    // An untouched position reads 255, fully opaque.
    EXPECT_EQ(image.AlphaGet(0, 0), 255);
    // A zero width is refused.
    EXPECT_FALSE(image.Resample(0, 3));
}

TEST(CxImageResample, SizesNoPictureCanHoldAreRefusedAndChangeNothing) {
    // 4294967297 would become 1 if cut to 32 bits.
    const long sizes[][2] = {{4294967297L, 1}, {1, 4294967297L}, {2000000, 1}, {20000, 20000}, {-5, 3}};
    // 2000000 × 1 and 20000 × 20000 fit in 32 bits yet are still refused, as is -5.
    for (const auto& size : sizes) {
        CxImage image = Numbered(7, 5);
        const auto before = TestPictures::Snapshot(image);
        EXPECT_FALSE(image.Resample(size[0], size[1])) << size[0] << " x " << size[1];
        // A failed resize leaves the picture untouched, size included.
        EXPECT_EQ(TestPictures::Snapshot(image), before);
        EXPECT_EQ(image.GetWidth(), 7u);
        // The allocation message is checked only for positive widths, so the -5 case pins no
        // message.
        if (size[0] > 0) {
            EXPECT_STREQ(image.GetLastError(), "CxImage::Create can't allocate memory");
        }
    }
}

TEST(CxImageCrop, TakesTopDownCoordinatesInEitherOrder) {
    const CxImage source = Numbered(30, 40);
    // Crop takes left, top, right, bottom counted from the top; swapped corners give the same
    // area, and -5 and -3 clamp to 0.
    for (const auto& args : {std::array<long, 4>{10, 20, 0, 0}, std::array<long, 4>{0, 0, 10, 20},
                             std::array<long, 4>{-5, 20, 10, -3}}) {
        CxImage image = source;
        ASSERT_TRUE(image.Crop(args[0], args[1], args[2], args[3]));
        ASSERT_EQ(image.GetWidth(), 10u);
        ASSERT_EQ(image.GetHeight(), 20u);
        // top-left 10 × 20 area: bottom row of the result is source row 40 - 20 = 20
        EXPECT_EQ(image.GetPixelColor(0, 0).rgbGreen, 20);
        // Top-right of the result is source (9, 39), the picture's top row.
        EXPECT_EQ(image.GetPixelColor(9, 19).rgbGreen, 39);
        EXPECT_EQ(image.GetPixelColor(9, 19).rgbBlue, 9);
    }
}

TEST(CxImageCrop, EmptyAreaFailsAndKeepsThePicture) {
    CxImage image = Numbered(30, 60);
    const auto before = TestPictures::Snapshot(image);
    // Equal left and right give zero width.
    EXPECT_FALSE(image.Crop(5, 5, 5, 50));
    EXPECT_FALSE(image.Crop(0, 70, 20, 60));  // both y lines clamp to the bottom edge
    EXPECT_EQ(TestPictures::Snapshot(image), before);
}

TEST(CxImageCrop, CarriesPaletteTransparencyAndAlpha) {
    CxImage image;
    // 9 pixels at 4 bits make 4.5 bytes, so each row ends in half a byte.
    image.Create(9, 4, 4);
    image.SetPaletteColor(3, RGBQUAD{1, 2, 3, 0});
    image.SetPixelIndex(8, 3, 3);
    image.SetTransIndex(3);
    image.AlphaCreate();
    image.AlphaSet(8, 3, 9);
    // Top-down rows 0–2 are bottom-up rows 2 and 3, so source (8, 3) lands at (1, 1) of the 2 × 2
    // result.
    ASSERT_TRUE(image.Crop(7, 0, 9, 2));
    EXPECT_EQ(image.GetWidth(), 2u);
    // The palette, transparent index and alpha all carry through the crop.
    EXPECT_EQ(image.GetPixelIndex(1, 1), 3);
    EXPECT_EQ(image.GetPaletteColor(3).rgbRed, 3);
    EXPECT_EQ(image.GetTransIndex(), 3);
    EXPECT_EQ(image.AlphaGet(1, 1), 9);
}

// Rotations checked pixel by pixel against their definitions on pictures larger than one block.
TEST(CxImageRotate, QuarterAndHalfTurnsMoveEveryPixel) {
    struct Case {
        const char* name;
        // Pointer to member, so one loop calls each turn and the check below can tell which one
        // ran.
        bool (CxImage::*turn)(CxImage*);
        bool swapsSides;
    };
    const Case cases[] = {{"left", &CxImage::RotateLeft, true},
                          {"right", &CxImage::RotateRight, true},
                          {"180", &CxImage::Rotate180, false}};
    // Width 131 at 1 and 4 bits leaves partial bytes at each row end.
    for (const std::uint32_t bpp : {24u, 8u, 4u, 1u}) {
        CxImage source;
        source.Create(131, 70, bpp);
        source.AlphaCreate();
        for (long y = 0; y < 70; ++y)
            for (long x = 0; x < 131; ++x) {
                // Indices cycle modulo 2 at 1 bit and modulo 16 otherwise; at 24 bits the colour
                // written next replaces them.
                source.SetPixelIndex(x, y, std::uint8_t((x * 7 + y * 3) % (bpp == 1 ? 2 : 16)));
                if (bpp == 24)
                    source.SetPixelColor(x, y, RGBQUAD{std::uint8_t(x), std::uint8_t(y), 1, 0});
                // x + y is at most 130 + 69 = 199, so no alpha wraps.
                source.AlphaSet(x, y, std::uint8_t(x + y));
            }
        for (const Case& c : cases) {
            CxImage image = source;
            // A null destination turns the picture in place.
            ASSERT_TRUE((image.*c.turn)(nullptr));
            const long W = 131, H = 70;
            ASSERT_EQ(image.GetWidth(), std::uint32_t(c.swapsSides ? H : W));
            for (long y = 0; y < long(image.GetHeight()); ++y)
                for (long x = 0; x < long(image.GetWidth()); ++x) {
                    // The default mapping is the half turn. Worked: the left turn reads result (x,
                    // y) from source (y, H − 1 − x), so result (0, 0) comes from source (0, 69),
                    // the top-left corner.
                    long sx = W - 1 - x, sy = H - 1 - y;
                    if (c.turn == &CxImage::RotateLeft)
                        sx = y, sy = H - 1 - x;
                    if (c.turn == &CxImage::RotateRight)
                        sx = W - 1 - y, sy = x;
                    const RGBQUAD a = image.GetPixelColor(x, y), b = source.GetPixelColor(sx, sy);
                    ASSERT_TRUE(a.rgbBlue == b.rgbBlue && a.rgbGreen == b.rgbGreen && a.rgbRed == b.rgbRed)
                        << c.name << " bpp " << bpp << " at " << x << "," << y;
                    ASSERT_EQ(image.AlphaGet(x, y), source.AlphaGet(sx, sy));
                }
        }
    }
}

TEST(CxImageRotate, LeftTurnsCounterClockwiseAsSeen) {
    // Bottom-up 2 × 1: left pixel 1, right pixel 2. Turned left, the right end goes to the top.
    CxImage image;
    image.Create(2, 1, 24);
    SetGrey(image, 0, 0, 1);
    SetGrey(image, 1, 0, 2);
    CxImage turned;
    ASSERT_TRUE(image.RotateLeft(&turned));
    EXPECT_EQ(image.GetWidth(), 2u) << "a destination leaves the source alone";
    ASSERT_EQ(turned.GetHeight(), 2u);
    EXPECT_EQ(Blue(turned, 0, 1), 2);
    EXPECT_EQ(Blue(turned, 0, 0), 1);
}

TEST(CxImageFlipMirror, ReverseRowsOrColumns) {
    // Width 13 is not a whole number of bytes at 4 or 1 bit, so partial bytes at row ends get
    // reversed too.
    for (const std::uint32_t bpp : {24u, 4u, 1u}) {
        CxImage source;
        source.Create(13, 5, bpp);
        source.AlphaCreate();
        for (long y = 0; y < 5; ++y)
            for (long x = 0; x < 13; ++x) {
                source.SetPixelIndex(x, y, std::uint8_t((x + y) % 2));
                // At 24 bits SetGrey then replaces the alternating index.
                if (bpp == 24)
                    SetGrey(source, x, y, int(x * 10 + y));
                source.AlphaSet(x, y, std::uint8_t(x * 10 + y));
            }
        CxImage flipped = source, mirrored = source;
        ASSERT_TRUE(flipped.Flip());
        ASSERT_TRUE(mirrored.Mirror());
        for (long y = 0; y < 5; ++y)
            for (long x = 0; x < 13; ++x) {
                // Flip pairs y with 4 − y and Mirror pairs x with 12 − x, alpha included.
                EXPECT_EQ(flipped.GetPixelColor(x, y).rgbBlue, source.GetPixelColor(x, 4 - y).rgbBlue);
                EXPECT_EQ(mirrored.GetPixelColor(x, y).rgbBlue, source.GetPixelColor(12 - x, y).rgbBlue);
                EXPECT_EQ(flipped.AlphaGet(x, y), source.AlphaGet(x, 4 - y));
                EXPECT_EQ(mirrored.AlphaGet(x, y), source.AlphaGet(12 - x, y));
            }
    }
}
