/*
 * Tests the picture editor's canvas parts directly, without the dialog. Pictures are fitted into a
 * 660 × 480 view, rotated and cropped with full-size and view-size copies kept in step. The crop
 * frame follows a TV ratio and clamps drags, and captions and clip art are placed on grids and
 * counted against limits. Moved items stay inside the view, caption boxes and fonts fit each
 * other, and captions and clip art are burnt into full-size images at a scale. Clip-art thumbnails
 * are read from a folder. Pictures are written to temporary folders, and burnt pixels are read
 * back with IsColour.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <filesystem>

#include "UiApplication.h"
#include "model/CTextEdit.h"
#include "support/TempFolder.h"
#include "support/TestPictures.h"
#include "ui/picture/CanvasItems.h"
#include "ui/picture/CanvasPictures.h"
#include "ui/picture/CaptionItem.h"
#include "ui/picture/ClipArtItem.h"
#include "ui/picture/ClipArtThumbnails.h"
#include "ui/picture/CropFrame.h"
#include "ui/picture/ItemPlacement.h"

namespace {

bool IsColour(const CxImage& image, long x, long topDownY, QColor colour) {
    // CxImage rows are counted from the bottom, so a top-down y becomes height − 1 − y.
    const RGBQUAD c = image.GetPixelColor(x, long(image.GetHeight()) - 1 - topDownY);
    return c.rgbRed == colour.red() && c.rgbGreen == colour.green() && c.rgbBlue == colour.blue();
}

CxImage White(int width, int height) {
    CxImage image;
    image.Create(width, height, 24);
    for (long y = 0; y < height; ++y)
        for (long x = 0; x < width; ++x)
            image.SetPixelColor(x, y, RGBQUAD{255, 255, 255, 0});
    return image;
}

}  // namespace

TEST(PictureCanvasFit, PicturesFitTheViewAreaByTheirAspect) {
    EnsureUiApplication();
    TempFolder folder;
    struct Case {
        int width, height;
        int viewWidth, viewHeight;
        float scale;
    };
    // The view is at most 660 × 480, a 1.375 aspect. 4000 × 3000 (1.33) is limited by height: 480
    // high, 640 wide, scale 4000 / 640 = 6.25. 3000 × 1000 (3.0) is limited by width: 660 wide and
    // 220 high. An aspect of exactly 1.375 takes the height rule, and a small picture is enlarged,
    // here by 240 / 480 = 0.5.
    const Case cases[] = {
        {4000, 3000, 640, 480, 6.25f},
        {3000, 1000, 660, 220, 3000.0f / 660.0f},
        {1000, 2000, 240, 480, 2000.0f / 480.0f},
        {330, 240, 330 * 480 / 240, 480, 0.5f},  // 1.375 exactly: the height rule, enlarged
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        CanvasPictures pictures;
        ASSERT_TRUE(pictures.Load(WritePicture(folder, "p.png", c.width, c.height)));
        EXPECT_EQ(pictures.ViewWidth(), c.viewWidth);
        EXPECT_EQ(pictures.ViewHeight(), c.viewHeight);
        EXPECT_FLOAT_EQ(pictures.Scale(), c.scale);
        // Only the view is scaled; the full picture keeps its size.
        EXPECT_EQ(int(pictures.Full().GetWidth()), c.width);
    }
}

TEST(PictureCanvasFit, ExtensionsAreReadInAnyCaseAndUnknownOnesByContent) {
    EnsureUiApplication();
    TempFolder folder;
    QImage picture(40, 30, QImage::Format_RGB888);
    picture.fill(Qt::red);
    // Qt writes each file in the given format whatever its name, so the last two can only be
    // recognised by their content.
    for (const auto& [name, format] : {std::pair{"upper.JPG", "JPG"}, {"no-extension", "PNG"}, {"odd.xyz", "BMP"}}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(picture.save(QString::fromStdString(folder / name), format));
        CanvasPictures pictures;
        ASSERT_TRUE(pictures.Load(folder / name));
        EXPECT_EQ(pictures.Full().GetWidth(), 40u);
    }
}

TEST(PictureCanvasFit, QuarterTurnsRefitAndCropsCutBothPictures) {
    EnsureUiApplication();
    TempFolder folder;
    CanvasPictures pictures;
    ASSERT_TRUE(pictures.Load(WritePicture(folder, "p.png", 1320, 960)));
    ASSERT_EQ(pictures.ViewWidth(), 660);
    // After the turn the picture is 960 × 1320 and is limited by height: 480 high, width 960 /
    // 1320 × 480 = 349.09, which becomes 349, and the scale is 1320 / 480 = 2.75.
    ASSERT_TRUE(pictures.Apply(EDIT_ROTATE_LEFT90));
    EXPECT_EQ(pictures.ViewWidth(), 349);  // 960 / 1320 × 480
    EXPECT_EQ(pictures.ViewHeight(), 480);
    EXPECT_FLOAT_EQ(pictures.Scale(), 1320.0f / 480.0f);
    // The arguments are left, top, right and bottom in view pixels, which gives a 100 × 200 view;
    // the full height is 220 × 2.75 − 20 × 2.75 = 605 − 55 = 550.
    ASSERT_TRUE(pictures.Crop(10, 20, 110, 220));
    EXPECT_EQ(pictures.ViewWidth(), 100);
    EXPECT_EQ(pictures.ViewHeight(), 200);
    EXPECT_EQ(pictures.Full().GetWidth(), 275u);  // trunc(110 × 2.75) − trunc(10 × 2.75)
    EXPECT_EQ(pictures.Full().GetHeight(), 550u);
    // A frame that comes out empty leaves both as they were.
    EXPECT_FALSE(pictures.Crop(5, 5, 5, 50));
    EXPECT_EQ(pictures.ViewWidth(), 100);
    EXPECT_EQ(pictures.Full().GetWidth(), 275u);
}

TEST(CropFrameRules, TheTvRatioShrinksTheFrameCentredAndCornerDragsKeepIt) {
    struct Case {
        const char* what;
        bool wide;
        QRect frame;
        QRect expected;
    };
    // At 4:3, a 200-high frame may be 266 wide (266.67 truncated), centred at (400 − 266) / 2 =
    // 67. A 300-wide frame may be 225 high, at (300 − 225) / 2 = 37. At 16:9, 320 wide gives 180
    // high, at 70.
    const Case cases[] = {
        {"4:3, too wide", false, QRect(0, 0, 400, 200), QRect(67, 0, 266, 200)},
        {"4:3, too high", false, QRect(0, 0, 300, 300), QRect(0, 37, 300, 225)},
        {"16:9, too high", true, QRect(0, 0, 320, 320), QRect(0, 70, 320, 180)},
        {"already at the ratio within a pixel", false, QRect(10, 10, 266, 200), QRect(10, 10, 266, 200)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CropFrame frame;
        frame.Reset(400, 400);
        frame.SetFrame(c.frame);
        frame.SetRatio(true, c.wide);
        EXPECT_EQ(frame.Frame(), c.expected);
        frame.SetRatio(true, c.wide);  // applying it again changes nothing
        EXPECT_EQ(frame.Frame(), c.expected);
    }

    CropFrame frame;
    frame.Reset(640, 480);
    frame.Show();
    frame.SetRatio(true, false);
    const QRect before = frame.Frame();
    ASSERT_EQ(before, QRect(0, 0, 640, 480));
    ASSERT_EQ(frame.GripAt({640, 480}), CropFrame::Grip::BottomRight);
    // The drag spans 400 × 450; the largest 4:3 box that fits is 400 × 300.
    frame.Drag(CropFrame::Grip::BottomRight, before, {640, 480}, {400, 450});
    EXPECT_EQ(frame.Frame(), QRect(0, 0, 400, 300));
    // Never smaller than 6 pixels, never outside the view.
    frame.SetRatio(false, false);
    // With the ratio off, dragging the top-left corner past the bottom-right one stops at the
    // 6-pixel minimum: (400 − 6, 300 − 6).
    frame.Drag(CropFrame::Grip::TopLeft, frame.Frame(), {0, 0}, {900, 900});
    EXPECT_EQ(frame.Frame(), QRect(394, 294, 6, 6));
    // The move is applied from the given frame and then clamped: x to 640 − 6 = 634 and y to 0.
    frame.Drag(CropFrame::Grip::Move, frame.Frame(), {395, 295}, {2000, -50});
    EXPECT_EQ(frame.Frame(), QRect(634, 0, 6, 6));
}

TEST(ItemPlacementGrid, CaptionsAndClipArtFillTheirGrids) {
    struct Case {
        const char* what;
        QRect box;
        QRect expected;
    };
    // In a 660 × 480 view, captions start at (18, 340) with five per row, 128 apart and 20 rows
    // apart. Clip art starts at (5, 0) with ten per row, 65 apart.
    const Case cases[] = {
        {"first caption", ItemPlacement::CaptionBox(660, 480, 0), QRect(18, 340, 100, 16)},
        {"fifth caption", ItemPlacement::CaptionBox(660, 480, 4), QRect(18 + 4 * 128, 340, 100, 16)},
        {"sixth caption starts the second row", ItemPlacement::CaptionBox(660, 480, 5), QRect(18, 360, 100, 16)},
        {"first clip-art", ItemPlacement::ClipArtBox(660, 480, 0), QRect(5, 0, 60, 60)},
        {"tenth clip-art", ItemPlacement::ClipArtBox(660, 480, 9), QRect(5 + 9 * 65, 0, 60, 60)},
        {"eleventh clip-art starts a row", ItemPlacement::ClipArtBox(660, 480, 10), QRect(5, 65, 60, 60)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.box, c.expected) << c.what;
    // Views too narrow for the grids still place items inside them.
    for (int n = 0; n < 30; ++n) {
        const QRect view(0, 0, 150, 100);
        EXPECT_TRUE(view.contains(ItemPlacement::CaptionBox(150, 100, n).topLeft())) << n;
        EXPECT_TRUE(view.contains(ItemPlacement::ClipArtBox(100, 100, n).topLeft())) << n;
    }
}

TEST(CanvasItemsLimits, ThirtyOfEachKindAndRemovingClipArtFreesItsCount) {
    EnsureUiApplication();
    TempFolder folder;
    const std::string art = WritePicture(folder, "art.png", 20, 20, Qt::green);
    CanvasItems items;
    // Thirty-two of each kind are asked for; All holds 60, so only 30 of each are kept, while both
    // counts reach 32.
    for (int i = 0; i < 32; ++i) {
        items.AddCaption(660, 480, 0);
        items.AddClipArt(art, 660, 480);
    }
    EXPECT_EQ(items.All().size(), 60u);
    EXPECT_EQ(items.Shown().size(), 30u);  // the first page of 30
    EXPECT_EQ(items.CaptionCount(), 32);
    EXPECT_EQ(items.ClipArtCount(), 32);
    // The missing file is refused with a null result, but the clip-art count still rises.
    EXPECT_EQ(items.AddClipArt(folder / "missing.png", 660, 480), nullptr);
    EXPECT_EQ(items.ClipArtCount(), 33);  // a refused request still counts

    CanvasItems fresh;
    fresh.AddClipArt(art, 660, 480);
    fresh.AddCaption(660, 480, 0);
    // The rectangle touches both items, so both are selected and removed.
    fresh.SelectTouching(QRect(0, 0, 660, 480));
    EXPECT_TRUE(fresh.RemoveSelected());
    EXPECT_EQ(fresh.ClipArtCount(), 0);
    EXPECT_EQ(fresh.CaptionCount(), 1);  // removing captions leaves their count
    // With the clip-art count back to 0, new clip art takes the first grid slot again.
    EXPECT_EQ(fresh.AddClipArt(art, 660, 480)->box, QRect(5, 0, 60, 60));
}

TEST(CanvasItemsMoving, ItemsStayInsideTheViewWithClipArtMargins) {
    EnsureUiApplication();
    TempFolder folder;
    CanvasItems items;
    CaptionItem* caption = items.AddCaption(660, 480, 0);
    ClipArtItem* clipArt = items.AddClipArt(WritePicture(folder, "a.png", 20, 20), 660, 480);
    caption->selected = true;
    clipArt->selected = true;
    const std::vector<QRect> before{caption->box, clipArt->box};
    // Both moves start from the boxes in before, not from the result of the previous move.
    items.MoveSelected(before, {1000, 1000}, 660, 480);
    // The caption clamps flush to the view, (660 − 100, 480 − 16); clip art stops 10 short of the
    // right and 26 short of the bottom, (660 − 70, 480 − 86). Moving up and left clamps both to
    // (0, 0).
    EXPECT_EQ(caption->box, QRect(560, 464, 100, 16));
    EXPECT_EQ(clipArt->box, QRect(590, 394, 60, 60));
    items.MoveSelected(before, {-1000, -1000}, 660, 480);
    EXPECT_EQ(caption->box.topLeft(), QPoint(0, 0));
    EXPECT_EQ(clipArt->box.topLeft(), QPoint(0, 0));
}

TEST(CaptionFitting, ResizeHandlesAndTheFontChooserFitFontAndBox) {
    EnsureUiApplication();
    struct Case {
        const char* what;
        CaptionItem::Handle handle;
        QPoint mouse;
        int measured;  // the text's one-line width when the drag started
        QRect box;
        int fontHeight;
    };
    // From a box at (100, 100), 200 × 40, font height 30.
    const Case cases[] = {
        {"right, narrower than the text", CaptionItem::Handle::Right, {200, 0}, 150, QRect(100, 100, 100, 20), 16},
        {"right, still wider than the text", CaptionItem::Handle::Right, {280, 0}, 150, QRect(100, 100, 180, 40), 30},
        {"bottom, text narrower than the box", CaptionItem::Handle::Bottom, {0, 150}, 150, QRect(100, 100, 200, 50), 40},
        {"bottom, text wider than the box", CaptionItem::Handle::Bottom, {0, 150}, 250, QRect(100, 100, 200, 50), 30},
        {"corner, text narrower", CaptionItem::Handle::BottomRight, {350, 160}, 150, QRect(100, 100, 250, 60), 48},
        {"corner, text wider", CaptionItem::Handle::BottomRight, {200, 160}, 150, QRect(100, 100, 100, 30), 24},
        {"corner, text as wide", CaptionItem::Handle::BottomRight, {250, 160}, 150, QRect(100, 100, 150, 60), 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CaptionItem caption;
        caption.font.height = 30;
        // The starting box, starting font height and measured width are passed in, so each case
        // begins from the same state.
        caption.ResizeFrom(c.handle, QRect(100, 100, 200, 40), 30, c.measured, c.mouse);
        EXPECT_EQ(caption.box, c.box);
        EXPECT_EQ(caption.font.PixelHeight(), c.fontHeight);
    }

    CaptionItem caption;
    caption.box = QRect(0, 0, 100, 16);
    caption.text = "Hi";
    caption.SetFont(CaptionFont{"Arial", -40, 700, false, false, 1});
    caption.FitBoxToFont();
    const int t = caption.MeasuredWidth();
    ASSERT_GT(t, 0);
    // Lower than the font: 44 high and wider by that factor; then taller than needed no longer,
    // and wider than the text: the text's width plus 10.
    EXPECT_EQ(caption.box, QRect(0, 0, t + 10, 44));
}

TEST(CaptionBurning, TheTextBlockLandsAtTheScaledBoxPosition) {
    EnsureUiApplication();
    // The result is x = (100 + (200 − 120) / 2) × 2 = 280, which centres the 120-wide text in the
    // box; y = (50 + 16) × 2 = 132, the box bottom scaled; and height = 16 × 2 = 32.
    EXPECT_EQ(CaptionItem::BurnPlacement(QRect(100, 50, 200, 16), 16, 120, 2.0f), (CaptionBurn{280, 132, 32}));

    CxImage full = White(800, 400);
    CaptionItem caption;
    caption.box = QRect(100, 50, 200, 16);
    caption.text = "Wide Caption";
    caption.colour = 0x0000FF;  // red
    caption.Measure();
    caption.BurnInto(full, 2.0f);
    const CaptionBurn at = CaptionItem::BurnPlacement(caption.box, 16, caption.MeasuredWidth(), 2.0f);
    // The starting values lie outside the image, so the first red pixel found replaces them;
    // bottom stays −1 if none is found.
    long top = 400, bottom = -1, left = 800;
    for (long y = 0; y < 400; ++y)
        for (long x = 0; x < 800; ++x)
            if (IsColour(full, x, y, Qt::red)) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
            }
    ASSERT_GE(bottom, 0);
    EXPECT_LE(bottom, at.y);
    EXPECT_GE(left, at.x);
    // The checks allow the drawn text to reach up to two scaled line heights above the burn y but
    // never below it.
    EXPECT_GE(top, at.y - 2 * at.height);
    EXPECT_GT(bottom - top, at.height / 2);
}

TEST(ClipArtBurning, BlackAndTransparentBackgroundsStaySeeThrough) {
    EnsureUiApplication();
    TempFolder folder;
    QImage onBlack(30, 30, QImage::Format_RGB888);
    onBlack.fill(Qt::black);
    QPainter(&onBlack).fillRect(10, 10, 10, 10, Qt::red);
    onBlack.save(QString::fromStdString(folder / "black.png"));
    QImage withAlpha(30, 30, QImage::Format_ARGB32);
    withAlpha.fill(Qt::transparent);
    QPainter(&withAlpha).fillRect(10, 10, 10, 10, Qt::green);
    withAlpha.save(QString::fromStdString(folder / "alpha.png"));

    for (const auto& [name, colour] : {std::pair{"black.png", QColor(Qt::red)}, {"alpha.png", QColor(Qt::green)}}) {
        SCOPED_TRACE(name);
        CanvasItems items;
        ClipArtItem* art = items.AddClipArt(folder / name, 660, 480);
        ASSERT_NE(art, nullptr);
        art->box.moveTo(20, 10);
        CxImage full = White(400, 300);
        // The 30 × 30 art fills its 60 × 60 box, so at scale 2 its coloured square covers x 80–119
        // and y 60–99, which contains the middle point checked below.
        art->BurnInto(full, 2.0f);  // a 120 × 120 square at (40, 20)
        EXPECT_TRUE(IsColour(full, 41, 21, Qt::white));      // its background corner
        EXPECT_TRUE(IsColour(full, 100, 80, colour));        // its middle
        EXPECT_TRUE(IsColour(full, 158, 138, Qt::white));    // the far corner
    }
}

TEST(ClipArtList, TheFirstThreePngFilesOfAFolderAreOffered) {
    EnsureUiApplication();
    TempFolder folder;
    // "five" holds five PNG files, one with an upper-case extension; "none" holds only a JPEG and
    // a text file.
    std::filesystem::create_directories(folder / "five");
    std::filesystem::create_directories(folder / "none");
    for (const char* name : {"a.png", "b.PNG", "c.png", "d.png", "e.png"})
        WritePicture(folder, std::string("five/") + name, 100, 50, Qt::blue);
    WritePicture(folder, "none/photo.jpg", 10, 10);
    folder.Write("none/notes.txt", "no pictures");

    const auto five = ClipArtThumbnails::Read(folder / "five");
    // Only three of the five are offered, the first being a.png.
    ASSERT_EQ(five.size(), 3u);
    EXPECT_EQ(five[0].path, folder / "five/a.png");
    // The 100 × 50 picture is fitted into a 70 × 70 thumbnail with a grey frame and white above
    // and below it.
    EXPECT_EQ(five[0].thumbnail.size(), QSize(70, 70));
    EXPECT_EQ(five[0].thumbnail.pixelColor(0, 0), QColor(0xC0, 0xC0, 0xC0));   // the grey frame
    EXPECT_EQ(five[0].thumbnail.pixelColor(35, 5), QColor(Qt::white));         // above the picture
    EXPECT_EQ(five[0].thumbnail.pixelColor(35, 35), QColor(Qt::blue));
    // A folder without PNG files and a folder that does not exist both give an empty list.
    EXPECT_TRUE(ClipArtThumbnails::Read(folder / "none").empty());
    EXPECT_TRUE(ClipArtThumbnails::Read(folder / "missing").empty());
}
