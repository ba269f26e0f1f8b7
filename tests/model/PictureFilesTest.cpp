/*
 * Tests PictureFiles: covers drawn onto an 80 × 60 white bitmap, thumbnails in four sizes, rotated
 * copies written to the project's temp folder, and the format number of each file extension.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "model/CPictureItem.h"
#include "model/PictureFiles.h"
#include "support/TestPictures.h"

namespace {

// The columns of a cover that are not white.
std::pair<int, int> DrawnColumns(const QImage& cover) {
    // Scans only the middle row; with no drawn pixel the result is (width, −1).
    int first = cover.width(), last = -1;
    for (int x = 0; x < cover.width(); ++x)
        if (cover.pixelColor(x, cover.height() / 2) != QColor(Qt::white)) {
            first = std::min(first, x);
            last = x;
        }
    return {first, last};
}

}  // namespace

TEST(PictureFiles, CoversFitAndCentreOnWhite) {
    TempFolder folder;
    // Each case gives the source file, its size and the first and last coloured columns of the
    // cover: 800 × 600 fills all 80 columns, while 600 × 800 scales to 45 × 60 and is centred on
    // columns 17 to 61, leaving 17 white columns on the left and 18 on the right.
    struct Case {
        const char* name;
        int width, height;
        int firstColumn, lastColumn;
    };
    // A 1000 × 750 JPEG decodes at 1/8 to 125 × 94, whose own fit would be 79 × 60.
    for (const Case c : {Case{"p.png", 800, 600, 0, 79}, Case{"p.png", 600, 800, 17, 61},
                         Case{"p.jpg", 1000, 750, 0, 79}}) {
        CPictureItem picture;
        picture.renderFile = WritePicture(folder, c.name, c.width, c.height, Qt::blue);
        const std::string cover = folder / "cover.bmp";
        ASSERT_TRUE(PictureFiles::SaveCoverImage(picture, cover));
        const QImage image(QString::fromStdString(cover));
        const std::string what = std::string(c.name) + " " + std::to_string(c.width) + "x" + std::to_string(c.height);
        EXPECT_EQ(image.size(), QSize(80, 60));
        EXPECT_EQ(DrawnColumns(image), std::make_pair(c.firstColumn, c.lastColumn)) << what;
        // Coloured top and bottom rows show the picture fills the full height in every case.
        EXPECT_NE(image.pixelColor(40, 0), QColor(Qt::white)) << what << ": top row drawn";
        EXPECT_NE(image.pixelColor(40, 59), QColor(Qt::white)) << what << ": bottom row drawn";
    }
}

TEST(PictureFiles, ThumbnailsComeInFourSizes) {
    TempFolder folder;
    CPictureItem picture;
    picture.renderFile = WritePicture(folder, "p.png", 40, 30);
    // One size per thumbnail index 0 to 3; forcing rebuilds the thumbnail each time although one
    // exists.
    const QSize sizes[] = {{60, 45}, {80, 60}, {160, 120}, {320, 240}};
    for (int i = 0; i < 4; ++i) {
        PictureFiles::MakeThumbnail(picture, i, true);
        EXPECT_EQ(picture.thumbnail.size(), sizes[i]);
    }
    // Without force an existing thumbnail stays, so the 320 × 240 one from index 3 survives.
    PictureFiles::MakeThumbnail(picture, 0, false);  // kept without force
    EXPECT_EQ(picture.thumbnail.size(), sizes[3]);
}

TEST(PictureFiles, RotatingStoresATurnedCopyInTheTemporaryFolder) {
    TempFolder folder;
    // The temp folder is made first, since the rotated copy is written there.
    std::filesystem::create_directory(folder.Path() / "temp");
    CPictureItem picture;
    picture.originalFile = picture.renderFile = WritePicture(folder, "wide.PNG", 40, 30);
    picture.fileName = "wide.PNG";
    // Success returns 0 and points renderFile at a copy of the same name in temp, turned so 40 ×
    // 30 becomes 30 × 40; the capital letters of the extension are kept.
    ASSERT_EQ(PictureFiles::RotateLeftAndSave(picture, folder.Path().string()), 0);
    EXPECT_EQ(picture.renderFile, folder / "temp/wide.PNG");
    EXPECT_EQ(QImage(QString::fromStdString(picture.renderFile)).size(), QSize(30, 40));

    CPictureItem unknown;
    unknown.renderFile = unknown.originalFile = folder.Write("picture.xyz", "data");
    unknown.fileName = "picture.xyz";
    // An extension with no known format gives −1 and leaves renderFile on the original.
    EXPECT_EQ(PictureFiles::RotateRightAndSave(unknown, folder.Path().string()), -1);
    EXPECT_EQ(unknown.renderFile, unknown.originalFile);
}

TEST(PictureFiles, ExtensionsMapToFormatNumbers) {
    // Matching ignores case, so "JPG" and "jpeg" both give 3; unknown extensions and names without
    // one give 0.
    const std::pair<const char*, int> cases[] = {
        {"a.bmp", 1}, {"a.JPG", 3}, {"a.jpeg", 3}, {"a.gif", 2}, {"a.png", 4}, {"a.ico", 5},
        {"a.tif", 6}, {"a.tga", 7}, {"a.pcx", 8}, {"a.wbmp", 9}, {"a.emf", 10}, {"a.j2k", 11},
        {"a.j2c", 12}, {"a.pgx", 13}, {"a.ppm", 14}, {"a.ras", 15}, {"a.txt", 0}, {"noextension", 0},
    };
    for (auto [path, type] : cases)
        EXPECT_EQ(PictureFiles::ImageTypeOfExtension(path), type) << path;
}
