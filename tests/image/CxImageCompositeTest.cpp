/*
 * Checks how CxImage combines and shows pictures: colour conversion, palette and transparency
 * accessors, Mix pasting one picture into another, AlphaStrip flattening alpha onto the
 * transparent colour, DrawString text, and drawing through a QPainter. Filled builds each 24-bit
 * starting picture, and Same compares colours while ignoring the reserved byte, so results are
 * judged on blue, green and red alone. CxImage rows count from the bottom, so (x, 0) is the lowest
 * row, while QImage targets count from the top. Tests that paint or render text call
 * EnsureGuiApplication first.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "GuiApplication.h"
#include "TestPictures.h"
#include "image/CxImage.h"

namespace {

// Sets every pixel through SetPixelColor, giving a picture of one known colour.
CxImage Filled(std::uint32_t width, std::uint32_t height, RGBQUAD colour) {
    CxImage image;
    image.Create(width, height, 24);
    for (long y = 0; y < long(height); ++y)
        for (long x = 0; x < long(width); ++x)
            image.SetPixelColor(x, y, colour);
    return image;
}

// The reserved byte is left out because SetPaletteColor and SetTransColor read it back as 0, and
// the DrawString colour carries 77 there.
bool Same(RGBQUAD a, RGBQUAD b) { return a.rgbBlue == b.rgbBlue && a.rgbGreen == b.rgbGreen && a.rgbRed == b.rgbRed; }

// RGBQUAD fields run blue, green, red, reserved, so red is the third value.
const RGBQUAD RED{0, 0, 255, 0}, BLUE{255, 0, 0, 0}, BLACK{0, 0, 0, 0}, WHITE{255, 255, 255, 0};

}  // namespace

TEST(CxImageColours, RgbToRgbQuadSwapsToBlueGreenRed) {
    // The packed value holds red in its lowest byte: 0x11 comes out as rgbRed and 0x33 as rgbBlue,
    // with the reserved byte cleared.
    const RGBQUAD q = CxImage::RGBtoRGBQUAD(0x00332211);
    EXPECT_EQ(q.rgbRed, 0x11);
    EXPECT_EQ(q.rgbGreen, 0x22);
    EXPECT_EQ(q.rgbBlue, 0x33);
    EXPECT_EQ(q.rgbReserved, 0);
}

TEST(CxImageColours, PaletteAndTransparencyMembers) {
    CxImage image;
    image.Create(4, 4, 8);
    image.SetPaletteColor(5, RGBQUAD{1, 2, 3, 99});
    // A second call on the same index replaces the first colour, and the reserved byte passed in
    // (50) reads back as 0.
    image.SetPaletteColor(5, RGBQUAD{7, 8, 9, 50});
    EXPECT_EQ(image.GetPaletteColor(5).rgbBlue, 7);
    EXPECT_EQ(image.GetPaletteColor(5).rgbReserved, 0) << "the reserved byte is kept";
    // Indices 256 and -1 fall outside the 256 entries of an 8-bit palette; nothing is checked
    // beyond the calls returning.
    image.SetPaletteColor(256, WHITE);  // outside: ignored
    image.SetPaletteColor(-1, WHITE);
    CxImage plain = Filled(2, 2, RED);
    plain.SetPaletteColor(0, WHITE);  // no palette: ignored
    // A 24-bit picture reports 0 palette colours even after a palette call.
    EXPECT_EQ(plain.GetNumColors(), 0u);

    // A new picture has no transparent index, shown as -1.
    EXPECT_EQ(image.GetTransIndex(), -1);
    image.SetTransIndex(5);
    EXPECT_EQ(image.GetTransIndex(), 5);
    image.SetTransColor(RGBQUAD{1, 2, 3, 4});
    // As with the palette, the reserved byte (4) is cleared while red, the third field, keeps 3.
    EXPECT_EQ(image.GetTransColor().rgbReserved, 0);
    EXPECT_EQ(image.GetTransColor().rgbRed, 3);
}

TEST(CxImageMix, PastesAndSkipsSeeThroughPixels) {
    CxImage destination = Filled(6, 4, WHITE);
    CxImage source = Filled(3, 3, RED);
    // The black centre matches the transparent colour set below, so Mix leaves the destination
    // there while the red pixels replace it.
    source.SetPixelColor(1, 1, BLACK);
    source.SetTransIndex(0);
    source.SetTransColor(BLACK);
    // With offsets 0, 0, source (x, y) lands on destination (x, y); destination column 3 lies past
    // the source's width of 3.
    destination.Mix(source, 9, 0, 0);
    EXPECT_TRUE(Same(destination.GetPixelColor(0, 0), RED));
    EXPECT_TRUE(Same(destination.GetPixelColor(1, 1), WHITE)) << "black is see-through";
    EXPECT_TRUE(Same(destination.GetPixelColor(3, 0), WHITE)) << "beyond the source";

    // Negative offsets put the source's bottom-left corner at (2, 1).
    CxImage shifted = Filled(6, 4, WHITE);
    // Destination (x, y) reads source (x − 2, y − 1): (3, 2) reads the black (1, 1), (4, 3) reads
    // red (2, 2), and (5, 3) would read column 3, past the source.
    shifted.Mix(source, 9, -2, -1);
    EXPECT_TRUE(Same(shifted.GetPixelColor(1, 1), WHITE));
    EXPECT_TRUE(Same(shifted.GetPixelColor(2, 1), RED));
    EXPECT_TRUE(Same(shifted.GetPixelColor(3, 2), WHITE)) << "source (1, 1) is see-through";
    EXPECT_TRUE(Same(shifted.GetPixelColor(4, 3), RED));
    EXPECT_TRUE(Same(shifted.GetPixelColor(5, 3), WHITE));
}

TEST(CxImageMix, PositionsOutsideTheSourceAreSeeThroughOnlyWithATransparentIndex) {
    // The source's bottom-left corner lands on (2, 1); destination (1, 1) and (2, 0) read outside it.
    struct Case {
        long transIndex;
        bool withAlpha;
        RGBQUAD outside;  // what the destination shows there
    };
    // With a transparent index, outside positions show the destination; with none they paste
    // black, unless an alpha channel exists, whose outside reads 0 and so keeps the destination.
    const Case cases[] = {{0, false, WHITE}, {-1, false, BLACK}, {-1, true, WHITE}};
    for (const Case& c : cases) {
        CxImage source = Filled(3, 3, RED);
        source.SetTransIndex(c.transIndex);
        if (c.withAlpha)
            source.AlphaCreate();  // outside reads alpha 0
        CxImage destination = Filled(6, 4, WHITE);
        destination.Mix(source, 9, -2, -1);
        EXPECT_TRUE(Same(destination.GetPixelColor(1, 1), c.outside)) << c.transIndex << " " << c.withAlpha;
        EXPECT_TRUE(Same(destination.GetPixelColor(2, 0), c.outside)) << c.transIndex << " " << c.withAlpha;
        EXPECT_TRUE(Same(destination.GetPixelColor(2, 1), RED));
        EXPECT_TRUE(Same(destination.GetPixelColor(5, 3), WHITE)) << "beyond the loop's end";
    }
}

// Worked case 128 of 255: a = 128 × 256 / 256 = 128, then (200 × 128 + 100 × 127) / 256 = 38300 /
// 256, truncated to 149; alpha 255 under maximum 127 gives a = 127 and the same 149.
TEST(CxImageMix, BlendsThroughTheSourceAlpha) {
    struct Case {
        std::uint8_t alpha, alphaMax;
        int red;  // destination red after pasting red 200 over red 100
    };
    // a = alpha × (max + 1) / 256; result = (200 a + 100 (255 − a)) / 256, or 200 at a = 255
    const Case cases[] = {{0, 255, 100}, {255, 255, 200}, {128, 255, 149}, {255, 127, 149}, {1, 255, 100}};
    // Alpha 1 still gives 100: a = 1 and (200 + 25400) / 256 = 100. Alpha 0 also keeps 100, where
    // the formula would truncate 25500 / 256 to 99.
    for (const Case& c : cases) {
        CxImage destination = Filled(1, 1, RGBQUAD{0, 0, 100, 0});
        CxImage source = Filled(1, 1, RGBQUAD{0, 0, 200, 0});
        source.AlphaCreate();
        source.AlphaSet(0, 0, c.alpha);
        source.AlphaSetMax(c.alphaMax);
        destination.Mix(source, 9, 0, 0);
        EXPECT_EQ(destination.GetPixelColor(0, 0).rgbRed, c.red) << int(c.alpha) << "/" << int(c.alphaMax);
    }
}

TEST(CxImageAlphaStrip, BlendsOntoTheTransparentColour) {
    CxImage image = Filled(2, 1, RGBQUAD{0, 0, 200, 0});
    // The transparent colour is the background the alpha is blended onto, so alpha 0 gives its red
    // 100 outright.
    image.SetTransColor(RGBQUAD{0, 0, 100, 0});
    image.AlphaCreate();
    image.AlphaSet(0, 0, 0);
    image.AlphaSet(1, 0, 51);
    image.AlphaStrip();
    EXPECT_FALSE(image.AlphaIsValid());
    EXPECT_EQ(image.GetPixelColor(0, 0).rgbRed, 100);
    // Alpha 51 keeps 51 parts in 255 of the pixel and 204 of the background: (100 × 204 + 200 ×
    // 51) / 255 = 30600 / 255 = 120.
    EXPECT_EQ(image.GetPixelColor(1, 0).rgbRed, (100 * 204 + 200 * 51) / 255);

    CxImage paletted;
    paletted.Create(2, 1, 8);
    paletted.SetPaletteColor(1, RGBQUAD{0, 0, 250, 0});
    paletted.SetPixelIndex(1, 0, 1);
    const auto before = TestPictures::Snapshot(paletted);
    paletted.AlphaStrip();  // no alpha at all: nothing happens
    EXPECT_EQ(TestPictures::Snapshot(paletted), before);
    paletted.AlphaCreate();
    // Stripping an 8-bit picture that has alpha turns it into 24 bits, each pixel taking its
    // palette colour, here red 250.
    paletted.AlphaStrip();
    EXPECT_EQ(paletted.GetBpp(), 24u);
    EXPECT_EQ(paletted.GetPixelColor(1, 0).rgbRed, 250);
}

TEST(CxImageDrawString, EmptyTextChangesNothing) {
    EnsureGuiApplication();
    CxImage image = Filled(40, 20, WHITE);
    const auto before = TestPictures::Snapshot(image);
    // Empty text still returns 1 and leaves every byte as it was; the null first argument is
    // accepted.
    EXPECT_EQ(image.DrawString(nullptr, 2, 18, "", RED, "DejaVu Sans", 14, 400, false, false, true), 1);
    EXPECT_EQ(TestPictures::Snapshot(image), before);
}

TEST(CxImageDrawString, FillsCoveredPixelsWithTheFullColourAboveRowY) {
    EnsureGuiApplication();
    CxImage image = Filled(120, 60, WHITE);
    // The alpha channel shows that drawn pixels take their alpha from the colour's reserved byte,
    // 77.
    image.AlphaCreate();
    const RGBQUAD colour{10, 20, 30, 77};
    const long x = 5, y = 40;  // bottom row of the text block, counted from the top
    EXPECT_EQ(image.DrawString(nullptr, x, y, "Hello", colour, "DejaVu Sans", 20, 700, false, false, true), 1);
    int changed = 0;
    for (long by = 0; by < 60; ++by)
        for (long bx = 0; bx < 120; ++bx) {
            const RGBQUAD c = image.GetPixelColor(bx, by);
            if (Same(c, WHITE))
                continue;
            ++changed;
            ASSERT_TRUE(Same(c, colour)) << "hard edges: no blended pixel at " << bx << "," << by;
            // Turns the bottom-up row into one counted from the top: in the 60-row picture, by 19
            // is top row 40, the text's bottom line.
            const long topRow = 59 - by;
            EXPECT_LE(topRow, y);
            EXPECT_GE(bx, x);
            EXPECT_EQ(image.AlphaGet(bx, by), 77);
        }
    // More than 50 changed pixels shows text was drawn at all, since the loop above checks only
    // pixels that changed.
    EXPECT_GT(changed, 50);
}

TEST(CxImageDraw, StretchesWithNearestPixelsAndKeysOutTheTransparentColour) {
    EnsureGuiApplication();
    CxImage image = Filled(2, 1, RED);
    image.SetPixelColor(1, 0, BLUE);
    // Filled green, so pixels left undrawn read as green.
    QImage target(8, 4, QImage::Format_RGB32);
    target.fill(Qt::green);
    {
        QPainter painter(&target);
        // Stretch spreads the 2 × 1 picture over 8 × 2 with whole pixels: columns 0–3 take the red
        // pixel and 4–7 the blue one.
        EXPECT_NE(image.Stretch(&painter, 0, 0, 8, 2), 0);
        image.SetTransIndex(0);
        image.SetTransColor(BLUE);
        // Draw2 paints rows 2–3 after blue became the transparent colour, so only the red half
        // lands there.
        EXPECT_NE(image.Draw2(&painter, 0, 2, 8, 2), 0);
    }
    EXPECT_EQ(target.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(target.pixel(3, 1), qRgb(255, 0, 0));
    EXPECT_EQ(target.pixel(4, 0), qRgb(0, 0, 255));
    EXPECT_EQ(target.pixel(7, 1), qRgb(0, 0, 255));
    EXPECT_EQ(target.pixel(1, 3), qRgb(255, 0, 0));
    EXPECT_EQ(target.pixel(6, 3), qRgb(0, 255, 0)) << "the blue half lets the background show";
    // A picture never created draws nothing and returns 0.
    CxImage empty;
    QPainter painter(&target);
    EXPECT_EQ(empty.Draw2(&painter, 0, 0), 0);
}
