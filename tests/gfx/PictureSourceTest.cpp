#include <gtest/gtest.h>

#include <QImage>

#include "gfx/AreaScale.h"
#include "gfx/CPictureSource.h"
#include "support/TempFolder.h"

namespace {

CPixelBuffer Buffer(const QImage& image) {
    CPixelBuffer buffer;
    std::string error;
    EXPECT_TRUE(CPixelBuffer::FromQImage(image, buffer, error)) << error;
    return buffer;
}

int Blue(std::uint32_t pixel) {
    return int(pixel & 0xFF);
}

}  // namespace

TEST(AreaScaleTest, EveryTargetPixelIsTheMeanOfTheAreaItCovers) {
    // Columns 0, 255, 0 shrunk to two pixels: each covers one and a half source pixels.
    QImage image(3, 1, QImage::Format_RGB888);
    image.setPixel(0, 0, 0xFF000000u);
    image.setPixel(1, 0, 0xFFFFFFFFu);
    image.setPixel(2, 0, 0xFF000000u);
    const CBitmap halved = AreaScale(Buffer(image), 2, 1);
    EXPECT_EQ(Blue(halved.Pixel(0, 0)), 85);
    EXPECT_EQ(Blue(halved.Pixel(1, 0)), 85);

    // A one-pixel checkerboard averages to grey, where point sampling would give black or white.
    QImage checker(64, 48, QImage::Format_RGB888);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            checker.setPixel(x, y, (x + y) % 2 ? 0xFFFFFFFFu : 0xFF000000u);
    const CBitmap small = AreaScale(Buffer(checker), 10, 7);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_NEAR(Blue(small.Pixel(x, y)), 128, 8) << x << "," << y;
}

TEST(AreaScaleTest, TransparentPartsLandOnBlack) {
    QImage image(2, 2, QImage::Format_ARGB32);
    image.fill(0x00FFFFFFu);
    image.setPixel(0, 0, 0xFFFFFFFFu);
    const CBitmap one = AreaScale(Buffer(image), 1, 1);
    EXPECT_NEAR(Blue(one.Pixel(0, 0)), 64, 1);
    EXPECT_EQ(one.Pixel(0, 0) >> 24, 255u);
}

TEST(PictureSourceTest, ReportsTheWholePictureSizeOfAReducedDecode) {
    TempFolder folder;
    QImage image(1600, 1200, QImage::Format_RGB888);
    image.fill(Qt::green);
    const std::string jpeg = folder / "big.jpg";
    const std::string png = folder / "big.png";
    ASSERT_TRUE(image.save(QString::fromStdString(jpeg)));
    ASSERT_TRUE(image.save(QString::fromStdString(png)));

    CPictureSource source;
    ASSERT_TRUE(source.Load(jpeg, 300, 200));
    EXPECT_EQ(source.Width(), 1600);
    EXPECT_EQ(source.Height(), 1200);
    EXPECT_LT(source.Pixels().Width(), 1600);  // decoded at a DCT scale
    EXPECT_GE(source.Pixels().Width(), 300);
    const CBitmap prepared = source.Resample(224, 168);
    EXPECT_EQ(prepared.Width(), 224);
    EXPECT_NEAR(int(prepared.Pixel(100, 100) >> 8 & 0xFF), 255, 2);

    ASSERT_TRUE(source.Load(png, 300, 200));
    EXPECT_EQ(source.Width(), 1600);
    EXPECT_FALSE(source.Load(folder / "missing.png", 10, 10));
    EXPECT_TRUE(source.Empty());

    // Opened, a JPEG tells its size before it is decoded, so the decode can be chosen from it.
    ASSERT_TRUE(source.Open(jpeg));
    EXPECT_TRUE(source.Empty());
    EXPECT_EQ(source.Width(), 1600);
    ASSERT_TRUE(source.Decode(200, 150));
    EXPECT_EQ(source.Pixels().Width(), 200);  // an eighth
    EXPECT_EQ(source.Width(), 1600);
    ASSERT_TRUE(source.Open(png));
    EXPECT_FALSE(source.Empty());  // no smaller decode to wait for
    EXPECT_TRUE(source.Decode(200, 150));
    EXPECT_EQ(source.Pixels().Width(), 1600);
}
