/*
 * Checks CSurface drawing into a CBitmap through single pixels: subpixel placement and partial
 * coverage, opacity, a clip with a hole, SourceCopy alpha, and scaled, three-point and rotated
 * draws. Each test makes its own target, and a new bitmap reads back black. A transform or clip
 * set on a surface stays for later draws until it is reset. A last test checks that CBitmap::Copy
 * is independent of its source.
 */
#include <gtest/gtest.h>

#include <QPainterPath>

#include "gfx/CBitmap.h"
#include "gfx/CSurface.h"

namespace {

constexpr std::uint32_t kBlack = 0xFF000000u;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kRed = 0xFFFF0000u;

int Blue(std::uint32_t pixel) {
    return int(pixel & 0xFF);
}

// A bitmap whose columns left of `edge` are black and the rest white.
CBitmap Edge(int width, int height, int edge) {
    CBitmap bitmap(width, height, CBitmap::RGB24);
    bitmap.Fill(kWhite);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < edge; ++x)
            bitmap.Row(y)[x] = kBlack;
    return bitmap;
}

}  // namespace

TEST(SurfaceTest, UnscaledDrawsMoveByFractionsOfAPixel) {
    const CBitmap source = Edge(8, 2, 4);
    struct Case {
        double offset;
        int edgePixel;  // blue of column 4, where the edge lands
    };
    // Black spans 0 to 4 shifted right by the offset, so column 4 is that fraction black: 0.25
    // gives 255 × 0.75 ≈ 191, and 0.75 gives 255 × 0.25 ≈ 64.
    for (const Case& c : {Case{0.0, 255}, Case{0.25, 191}, Case{0.5, 127}, Case{0.75, 64}, Case{1.0, 0}}) {
        CBitmap target(8, 2, CBitmap::RGB24);
        target.Fill(kWhite);
        CSurface surface(target);
        surface.DrawImage(source, QPointF(c.offset, 0));
        EXPECT_NEAR(Blue(target.Pixel(4, 1)), c.edgePixel, 1) << c.offset;
        EXPECT_EQ(Blue(target.Pixel(2, 1)), 0) << c.offset;
        EXPECT_EQ(Blue(target.Pixel(7, 1)), 255) << c.offset;
    }
}

TEST(SurfaceTest, PartlyCoveredEdgeBlendsWithWhatIsThere) {
    CBitmap source(4, 4, CBitmap::RGB24);  // black
    CBitmap target(8, 8, CBitmap::RGB24);
    target.Fill(kWhite);
    CSurface surface(target);
    // Black covers x 2.5 to 6.5 and y 2 to 6, so columns 2 and 6 are half covered and mix to about
    // 128 with the white, while row 6 lies just below.
    surface.DrawImage(source, QPointF(2.5, 2.0));
    EXPECT_EQ(Blue(target.Pixel(1, 3)), 255);
    EXPECT_NEAR(Blue(target.Pixel(2, 3)), 128, 1);
    EXPECT_EQ(Blue(target.Pixel(4, 3)), 0);
    EXPECT_NEAR(Blue(target.Pixel(6, 3)), 128, 1);
    EXPECT_EQ(Blue(target.Pixel(7, 3)), 255);
    EXPECT_EQ(Blue(target.Pixel(4, 6)), 255);
}

TEST(SurfaceTest, OpacityScalesTheDrawnAlpha) {
    CBitmap source(4, 4, CBitmap::RGB24);
    source.Fill(kWhite);
    // Half-opacity white over a new, black target gives about 128. The half-pixel start still
    // covers pixel (2,2) wholly, so the fractional path must scale alpha the same way.
    for (const QPointF at : {QPointF(0, 0), QPointF(0.5, 0)}) {
        CBitmap target(4, 4, CBitmap::RGB24);
        CSurface surface(target);
        surface.SetOpacity(0.5f);
        surface.DrawImage(source, at);
        EXPECT_NEAR(Blue(target.Pixel(2, 2)), 128, 1);
        surface.SetOpacity(3.0f);  // factors above 1 saturate
        surface.DrawImage(source, QPointF(0, 0));
        EXPECT_EQ(target.Pixel(2, 2), kWhite);
    }
}

TEST(SurfaceTest, EvenOddClipLeavesTheHoleUntouched) {
    CBitmap target(20, 20, CBitmap::RGB24);
    CSurface surface(target);
    QPainterPath path;
    path.addRect(0, 0, 20, 20);
    path.addRect(5, 5, 10, 10);
    // QPainterPath fills odd-even by default, so the inner rectangle is a hole and pixel (10,10)
    // keeps its black.
    surface.SetClip(path);
    surface.FillRect(QRectF(0, 0, 20, 20), kRed);
    surface.ResetClip();
    EXPECT_EQ(target.Pixel(2, 2), kRed);
    EXPECT_EQ(target.Pixel(10, 10), kBlack);
}

TEST(SurfaceTest, SourceCopyReplacesAlpha) {
    CBitmap target(4, 4, CBitmap::ARGB32);
    target.Fill(kRed);
    CSurface surface(target);
    surface.SetComposite(CSurface::Composite::SourceCopy);
    surface.FillRect(QRectF(0, 0, 2, 4), 0x00000000u);
    EXPECT_EQ(target.Pixel(0, 0) >> 24, 0u);
    EXPECT_EQ(target.Pixel(3, 0), kRed);
}

TEST(SurfaceTest, ScaledAndParallelogramDrawsLandWhereAsked) {
    CBitmap source(4, 4, CBitmap::RGB24);
    source.Fill(kRed);
    CBitmap target(40, 40, CBitmap::RGB24);
    CSurface surface(target);
    surface.DrawImage(source, QRectF(10, 10, 20, 10));
    EXPECT_EQ(target.Pixel(20, 15), kRed);
    EXPECT_EQ(target.Pixel(20, 25), kBlack);
    // A parallelogram leaning right: the lower edge starts 10 pixels further right.
    surface.Clear(kBlack);
    // The points are upper-left, upper-right and lower-left. At row 28 the left side is near x
    // 8.5, so column 10 is red and column 2 black.
    surface.DrawImage(source, QPointF(0, 20), QPointF(10, 20), QPointF(10, 30));
    EXPECT_EQ(target.Pixel(10, 28), kRed);
    EXPECT_EQ(target.Pixel(2, 28), kBlack);
    EXPECT_EQ(target.Pixel(2, 21), kRed);
}

TEST(SurfaceTest, RotationTurnsAboutTheGivenPoint) {
    CBitmap source(10, 2, CBitmap::RGB24);
    source.Fill(kRed);
    CBitmap target(20, 20, CBitmap::RGB24);
    CSurface surface(target);
    // Positive degrees turn clockwise with y pointing down, so the bar at x 10 to 20 ends up at y
    // 10 to 20 around x 10.
    surface.RotateAbout(90, QPointF(10, 10));
    surface.DrawImage(source, QRectF(10, 9, 10, 2));  // a bar to the right of the centre...
    surface.ResetTransform();
    EXPECT_EQ(target.Pixel(10, 15), kRed);  // ...turned clockwise to point down
    EXPECT_EQ(target.Pixel(15, 10), kBlack);
}

TEST(BitmapTest, CopyIsDeepAndDropsAlphaOntoBlack) {
    CBitmap canvas(4, 4, CBitmap::ARGB32);
    canvas.Fill(0x80FFFFFFu);
    // Half-alpha white over black gives about 128 with full alpha. Filling the canvas red
    // afterwards must not reach the copy.
    CBitmap copy = canvas.Copy(QRect(0, 0, 2, 2), CBitmap::RGB24);
    canvas.Fill(kRed);
    ASSERT_EQ(copy.Width(), 2);
    EXPECT_NEAR(Blue(copy.Pixel(1, 1)), 128, 1);
    EXPECT_EQ(copy.Pixel(1, 1) >> 24, 255u);
}
