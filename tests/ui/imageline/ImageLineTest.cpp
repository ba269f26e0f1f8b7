// Cells, scrolling, the selection gestures and what the strip draws.
#include <QScrollBar>

#include "ImageLineFixture.h"
#include "model/ImageEffect.h"
#include "ui/imageline/ImageLineDragData.h"

namespace {

class ImageLineTest : public ImageLineFixture {};

struct Count {
    int width;
    int pictures;  // -1: no slideshow
    int visible;
    int cells;
};

TEST_F(ImageLineTest, CellCountFollowsTheWidthAndThePictures) {
    // The cases fit ceil(width / 138) visible cells. Without a slideshow the cell count is the
    // visible count. Otherwise it is pictures + 2 when that exceeds the visible count, else
    // visible + 2. For example, 4 pictures at 600 px give 6 > 5, so 6 cells.
    const Count cases[] = {
        {600, 3, 5, 7}, {600, 10, 5, 12}, {600, 4, 5, 6}, {600, -1, 5, 5}, {900, 3, 7, 9}, {137, 0, 1, 2},
    };
    for (const Count& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " px, " << c.pictures << " pictures");
        // Released before RemoveAllSlideshows so the strip never holds a slideshow that is gone.
        line.SetSlideshow(nullptr);  // the strip lets go before its slideshow goes
        project.RemoveAllSlideshows();
        if (c.pictures >= 0) {
            project.AddSlideshow("Counted");
            CSlideshowEditor editor(project, project.Slideshow(0));
            for (int i = 0; i < c.pictures; ++i)
                editor.AddPicture(WritePicture(home, "c" + std::to_string(i) + ".png", 32, 24), project.setting);
        }
        line.resize(c.width, 120);
        line.show();
        line.SetSlideshow(c.pictures >= 0 ? &project.Slideshow(0) : nullptr);
        EXPECT_EQ(line.VisibleCells(), c.visible);
        EXPECT_EQ(line.CellCount(), c.cells);
        // The scroll bar spans the width less 2 px on each side, 16 px tall, starting at y 102.
        EXPECT_EQ(line.ScrollBar()->geometry(), QRect(2, 102, c.width - 4, 16));
        // The bar's full range is the strip's width in pixels (138 per cell), plus 1 when that is
        // under 414, that is, under three cells.
        EXPECT_EQ(line.ScrollBar()->maximum() + line.ScrollBar()->pageStep(),
                  c.cells * 138 + (c.cells * 138 / 414 == 0 ? 1 : 0));
    }
}

TEST_F(ImageLineTest, ScrollBarWheelAndArrowKeysMoveByCellsWithinTheStrip) {
    // At 600 px, 5 cells are shown.
    Show({20});  // 22 cells, 5 shown
    QScrollBar* bar = line.ScrollBar();
    EXPECT_EQ(bar->objectName(), "ImageLineScrollBar");
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(line.ScrollIndex(), 1);
    // A page step moves three cells, from 1 to 4.
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(line.ScrollIndex(), 4);
    // The maximum shows the last 5 of the 22 cells, which is scroll index 17.
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(line.ScrollIndex(), 22 - 5);
    bar->setValue(0);

    // Each 120-unit notch down moves one cell, so two events give 2.
    QWheelEvent down(QPointF(100, 50), line.mapToGlobal(QPointF(100, 50)), {}, QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&line, &down);
    QApplication::sendEvent(&line, &down);
    EXPECT_EQ(line.ScrollIndex(), 2);
    // Three notches up from 2 would go past the start and stop at 0.
    QWheelEvent up(QPointF(100, 50), line.mapToGlobal(QPointF(100, 50)), {}, QPoint(0, 360), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&line, &up);
    EXPECT_EQ(line.ScrollIndex(), 0);
    EXPECT_EQ(bar->value(), 0);
}

struct Gesture {
    int cell;
    Qt::KeyboardModifiers keys;
};

struct SelectionCase {
    const char* what;
    std::vector<Gesture> clicks;
    std::vector<int> selected;
};

TEST_F(ImageLineTest, ClicksWithCtrlAndShiftSelectCellsAndRanges) {
    const SelectionCase cases[] = {
        {"shift with nothing selected", {{3, Qt::ShiftModifier}}, {3}},
        {"plain click", {{1, {}}, {3, {}}}, {3}},
        {"ctrl adds", {{1, {}}, {3, Qt::ControlModifier}}, {1, 3}},
        {"shift ranges from the first selected", {{4, {}}, {6, Qt::ControlModifier}, {1, Qt::ShiftModifier}}, {1, 2, 3, 4}},
        {"ranges take pictures only", {{5, {}}, {8, Qt::ShiftModifier}}, {5, 6}},
        {"a click on an empty cell clears", {{1, {}}, {8, {}}}, {}},
        {"a click on the selection clears it", {{1, {}}, {2, Qt::ControlModifier}, {2, {}}}, {}},
    };
    // Seven pictures plus two empty cells; the 1400 px width shows all nine, so no click needs
    // scrolling.
    Show({7});  // cells 0 to 8
    line.resize(1400, 120);
    for (const SelectionCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Cell 8 is empty, so this click clears whatever the previous case left selected.
        Click(8);
        for (const Gesture& g : c.clicks)
            Click(g.cell, g.keys);
        EXPECT_EQ(line.SelectedIndexes(), c.selected);
        EXPECT_EQ(line.CurrentState(), CImageLine::STATE_IDLE);
    }
}

TEST_F(ImageLineTest, DraggingTheMouseSelectsARangeAndScrollsAtTheEdge) {
    Show({20});
    // The pressed cell 1 is the anchor of the range.
    QTest::mousePress(&line, Qt::LeftButton, Qt::NoModifier, At(1, kOnPicture));
    EXPECT_EQ(line.CurrentState(), CImageLine::STATE_SELECTING);
    MoveWithButton(At(3, kOnPicture));
    EXPECT_EQ(line.SelectedIndexes(), std::vector<int>({1, 2, 3}));
    // Moving left of the anchor gives the range from cell 0 to cell 1.
    MoveWithButton(At(0, kOnPicture));
    EXPECT_EQ(line.SelectedIndexes(), std::vector<int>({0, 1}));

    MoveWithButton(QPoint(line.width() - 2, 50));  // the last shown cell, then one more each tick
    // Edge scrolling runs on a timer, so the wait polls for up to 5 s.
    ASSERT_TRUE(QTest::qWaitFor([&] { return line.ScrollIndex() >= 2; }, 5000));
    QTest::mouseRelease(&line, Qt::LeftButton, Qt::NoModifier, QPoint(line.width() - 2, 50));
    const int last = line.ScrollIndex() + line.VisibleCells() - 1;
    std::vector<int> range;
    for (int i = 1; i <= last; ++i)
        range.push_back(i);
    // The selection runs from the anchor to the last cell shown when the button came up.
    EXPECT_EQ(line.SelectedIndexes(), range);
    EXPECT_EQ(line.CurrentState(), CImageLine::STATE_IDLE);
    // After the release the edge timer has stopped, so the index stays the same over 250 ms.
    const int stopped = line.ScrollIndex();
    QTest::qWait(250);
    EXPECT_EQ(line.ScrollIndex(), stopped);
}

TEST_F(ImageLineTest, DoubleClickOnAPictureAsksForItsPreview) {
    Show({3});
    QSignalSpy preview(&line, &CImageLine::picturePreviewRequested);
    QTest::mouseDClick(&line, Qt::LeftButton, Qt::NoModifier, At(2, kOnPicture));
    // Cell 4 has no picture, so only the double click on cell 2 sends a request, carrying index 2.
    QTest::mouseDClick(&line, Qt::LeftButton, Qt::NoModifier, At(4, kOnPicture));
    ASSERT_EQ(preview.count(), 1);
    EXPECT_EQ(preview.at(0).at(0).toInt(), 2);
}

TEST_F(ImageLineTest, TooltipNamesThePicturesImageEffect) {
    Show({2});
    Shown().Picture(1).setting.effect.effectId = EFFECT_PAN_LEFTDOWN_TO_RIGHTUP;
    EXPECT_EQ(line.ToolTipAt(At(1, kOnPicture)), "Index:1   Single Effect: pan from left-down to right-up.");
    // An empty cell has no tooltip.
    EXPECT_EQ(line.ToolTipAt(At(2, kOnPicture)), "");
}

// Reads a pixel of a grab taken at scroll index 0, offset by 138 px per cell.
QRgb Pixel(const QImage& image, int cell, int x, int y) { return image.pixel(cell * 138 + x, y); }

TEST_F(ImageLineTest, CellsAreDrawnWithTheirSelectionLinesDropBarAndHighlight) {
    // Every thumbnail is filled with one colour so the picture area can be told apart from the
    // drawing around it.
    Show({4});
    for (auto& picture : Shown().pictures) {
        picture->thumbnail = QImage(80, 60, QImage::Format_RGB32);
        picture->thumbnail.fill(Qt::green);
    }
    Click(1);
    std::unique_ptr<QMimeData> data(ImageLineDragData::MimeData({1}));
    // Dragging over cell 2's picture column marks a drop after cell 2; it is drawn along that
    // cell's right edge at x 136–137.
    DragAndDrop(*data, At(2, kOnPicture), false);
    QImage image = line.grab().toImage();
    // At y 95, cell 0 (unselected) and cell 1 (selected) show different colours.
    EXPECT_EQ(Pixel(image, 0, 20, 95), 0xFFFFFFFF);
    EXPECT_EQ(Pixel(image, 1, 20, 95), 0xFF0000FF);
    EXPECT_EQ(Pixel(image, 0, 50, 40), 0xFFD3D3D3);
    EXPECT_EQ(Pixel(image, 0, 137, 40), 0xFFD3D3D3);
    EXPECT_EQ(Pixel(image, 0, 94, 47), QColor(Qt::green).rgba());
    EXPECT_EQ(Pixel(image, 0, 53, 47), 0xFF000000);
    EXPECT_EQ(Pixel(image, 2, 136, 50), 0xFFFFD700);
    EXPECT_EQ(Pixel(image, 2, 137, 99), 0xFFFFD700);

    // Over cell 3's transition column, the mark moves to the left edge of cell 3, and cell 2's
    // right edge goes back to white.
    DragAndDrop(*data, At(3, kOnTransition), false);
    image = line.grab().toImage();
    EXPECT_EQ(Pixel(image, 3, 1, 50), 0xFFFFD700);
    EXPECT_EQ(Pixel(image, 2, 136, 50), 0xFFFFFFFF);
}

}  // namespace
