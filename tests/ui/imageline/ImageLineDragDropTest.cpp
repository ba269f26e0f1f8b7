// The two private drag formats and drops driven with synthetic drag events.
#include <cstdint>
#include <cstring>

#include "ImageLineFixture.h"
#include "ui/imageline/ImageLineDragData.h"
#include "ui/imageline/TransitionDragData.h"

namespace {

// Adds helpers for building a multiple selection and for undoing the previous case's reordering,
// so that each drop case in one test starts from the same strip.
class ImageLineDragDropTest : public ImageLineFixture {
protected:
    // Clicks the cells (scrolled into view), the second and later with Ctrl.
    void Select(const std::vector<int>& cells) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            // Scrolling to cells[i] * kCellWidth puts that cell at the left edge, so At() with the
            // new scroll index lands on it. The first click replaces the selection and each later
            // Ctrl click adds to it.
            line.ScrollBar()->setValue(cells[i] * G::kCellWidth);
            Click(cells[i], i == 0 ? Qt::NoModifier : Qt::ControlModifier);
        }
    }

    // Back to pictures 0, 1, 2, … for the next case.
    void RestoreOrder() {
        // Order() gives the picture number found at each position, so the picture at position i
        // goes back to slot order[i]. For example, with {0, 1, 5, 7, 2, …}, position 2 holds
        // picture 5 and it returns to slot 5. SetSlideshow then hands the sorted vector to the
        // strip again.
        const std::vector<int> order = Order();
        std::vector<std::unique_ptr<CPictureItem>> sorted(order.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            sorted[std::size_t(order[i])] = std::move(Shown().pictures[i]);
        Shown().pictures = std::move(sorted);
        line.SetSlideshow(&Shown());
    }
};

// Lays each value out as its four bytes in host byte order, which is the layout the encoded
// payloads are compared against.
QByteArray Native(std::initializer_list<std::int32_t> values) {
    QByteArray bytes;
    for (const std::int32_t value : values) {
        char raw[4];
        std::memcpy(raw, &value, 4);
        bytes.append(raw, 4);
    }
    return bytes;
}

TEST(ImageLineDragData, PayloadsAreNativeThirtyTwoBitValues) {
    // A list payload is its count followed by the values, so {2, 5, 9} becomes 3, 2, 5, 9, and an
    // empty list is the single value 0.
    EXPECT_EQ(ImageLineDragData::Encode({2, 5, 9}), Native({3, 2, 5, 9}));
    EXPECT_EQ(ImageLineDragData::Decode(Native({3, 2, 5, 9})), std::vector<int>({2, 5, 9}));
    EXPECT_EQ(ImageLineDragData::Encode({}), Native({0}));
    // A count of 3 followed by only two values decodes to nothing. So do a negative count and a
    // payload of two bytes, which is shorter than one count.
    EXPECT_TRUE(ImageLineDragData::Decode(Native({3, 2, 5})).empty());  // cut short
    EXPECT_TRUE(ImageLineDragData::Decode(Native({-1})).empty());
    EXPECT_TRUE(ImageLineDragData::Decode(QByteArray("\x01\x00", 2)).empty());

    EXPECT_EQ(TransitionDragData::Encode(7), Native({7}));
    EXPECT_EQ(TransitionDragData::Decode(Native({7})), 7);
    // A transition payload must be exactly one value; one extra trailing value makes the decode
    // fail.
    EXPECT_FALSE(TransitionDragData::Decode(Native({7, 1})).has_value());
}

// One drop case: the scroll index before the drop, the cells dragged, the target cell and the
// point inside it, then the expected order, selection and scroll index after the drop.
struct PictureDrop {
    const char* what;
    int scrollIndex;
    std::vector<int> selected;
    int target;
    QPoint inCell;  // the column decides the side
    std::vector<int> order;
    std::vector<int> selectedAfter;
    int scrollAfter;
};

TEST_F(ImageLineDragDropTest, DroppedPicturesLandBeforeOrAfterTheTargetAndTheStripScrollsAfterThem) {
    // In the first case, pictures 5 and 7 dropped before cell 2 become positions 2 and 3, the
    // selection follows them there, and the scroll index ends at 2.
    const PictureDrop cases[] = {
        {"before, far from the left edge", 0, {5, 7}, 2, kOnTransition, {0, 1, 5, 7, 2, 3, 4, 6, 8, 9}, {2, 3}, 2},
        {"after", 3, {1, 2}, 6, kOnPicture, {0, 3, 4, 5, 6, 1, 2, 7, 8, 9}, {5, 6}, 1},
        {"before, close to the left edge", 3, {0, 1}, 4, kOnTransition, {2, 3, 0, 1, 4, 5, 6, 7, 8, 9}, {2, 3}, 2},
        {"after, scrolled", 4, {0}, 6, kOnPicture, {1, 2, 3, 4, 5, 6, 0, 7, 8, 9}, {6}, 3},
    };
    Show({10});
    for (const PictureDrop& c : cases) {
        SCOPED_TRACE(c.what);
        RestoreOrder();
        Select(c.selected);
        // Set after Select, because Select scrolls each clicked cell to the left edge.
        line.ScrollBar()->setValue(c.scrollIndex * G::kCellWidth);
        ASSERT_EQ(line.ScrollIndex(), c.scrollIndex);
        // Enter and move only, without the drop, so the drop mark can be checked first. The drop
        // event is then sent by hand with MoveAction.
        std::unique_ptr<QMimeData> data(ImageLineDragData::MimeData(c.selected));

        ASSERT_TRUE(DragAndDrop(*data, At(c.target, c.inCell), false));
        EXPECT_EQ(line.DropMarkCell(), c.target);
        EXPECT_EQ(line.DropMarkBefore(), c.inCell == kOnTransition);
        QDropEvent drop(At(c.target, c.inCell), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&line, &drop);

        EXPECT_EQ(Order(), c.order);
        EXPECT_EQ(line.SelectedIndexes(), c.selectedAfter);
        EXPECT_EQ(line.ScrollIndex(), c.scrollAfter);
        EXPECT_EQ(line.DropMarkCell(), -1);
    }
}

TEST_F(ImageLineDragDropTest, ADropOnTheSelectionOrAnEmptyCellChangesNothing) {
    Show({6});
    Select({2, 3});
    std::unique_ptr<QMimeData> data(ImageLineDragData::MimeData({2, 3}));
    // Cells 2 and 3 are the selection itself. With 6 pictures the strip has 8 cells, so cells 6
    // and 7 are empty.
    for (const int target : {3, 2, 6, 7}) {
        DragAndDrop(*data, At(target, kOnTransition));
        EXPECT_EQ(Order(), std::vector<int>({0, 1, 2, 3, 4, 5})) << target;
        EXPECT_EQ(line.DropMarkCell(), -1);
    }
    EXPECT_EQ(line.SelectedIndexes(), std::vector<int>({2, 3}));
}

TEST_F(ImageLineDragDropTest, PicturesDraggedToTheRightEdgeScrollTheStripAndMarkTheLastShownCell) {
    Show({20});
    Select({0});
    std::unique_ptr<QMimeData> data(ImageLineDragData::MimeData({0}));
    // Two pixels from the right edge the strip scrolls on a timer rather than at once, so the wait
    // polls for up to 5 s.
    ASSERT_TRUE(DragAndDrop(*data, QPoint(line.width() - 2, 40), false));
    ASSERT_TRUE(QTest::qWaitFor([&] { return line.ScrollIndex() >= 2; }, 5000));
    // The rightmost shown cell is the scroll index plus the visible count minus one.
    const int lastShown = line.ScrollIndex() + line.VisibleCells() - 1;
    EXPECT_EQ(line.DropMarkCell(), lastShown);
    QDropEvent drop(QPoint(line.width() - 2, 40), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&line, &drop);
    // x 46 of the last shown cell is its transition column: before it.
    EXPECT_EQ(Shown().Picture(lastShown - 1).fileName, "s0p0.png");
    // Once the drop is taken, edge scrolling stops: the index stays put over the next 250 ms.
    const int stopped = line.ScrollIndex();
    QTest::qWait(250);
    EXPECT_EQ(line.ScrollIndex(), stopped);
}

TEST_F(ImageLineDragDropTest, ADroppedTransitionBecomesThatPicturesTransition) {
    Show({4});
    // Parameter 1 is set to 5 so the test can check that the dropped transition carries the
    // catalogue entry's parameters.
    const int row = CatalogueRowOfType(TRANSITION_BLIND);
    project.transitionSettings.GetEntry(row).SetParam(1, 5);
    std::unique_ptr<QMimeData> data(TransitionDragData::MimeData(row));

    // A transition dragged over a picture highlights that picture's cell.
    ASSERT_TRUE(DragAndDrop(*data, At(2, kOnPicture), false));
    EXPECT_EQ(line.HighlightedCell(), 2);
    DragAndDrop(*data, At(5, kOnPicture), false);
    EXPECT_EQ(line.HighlightedCell(), -1);  // no picture there
    // Dropping on the transition column of cell 2 also gives picture 2 the transition.
    ASSERT_TRUE(DragAndDrop(*data, At(2, kOnTransition)));
    const CTransitionSetting& transition = *Shown().Picture(2).setting.effect.transition;
    EXPECT_EQ(transition.type, TRANSITION_BLIND);
    EXPECT_EQ(transition.Param(1), 5);
    // The picture gets its own copy, not the catalogue entry itself.
    EXPECT_NE(&transition, &project.transitionSettings.GetEntry(row));
    EXPECT_EQ(line.HighlightedCell(), -1);
}

TEST_F(ImageLineDragDropTest, OtherDataIsRefused) {
    Show({3});
    const int before = Shown().Picture(1).setting.effect.transition->type;
    QMimeData text;
    text.setText("TransitionEffect");
    // Plain text is refused at drag enter, even text equal to a transition's name.
    EXPECT_FALSE(DragAndDrop(text, At(1, kOnPicture)));
    QMimeData broken;
    // The right format carrying the value 99 gets through the type check, but the picture's
    // transition type stays unchanged.
    broken.setData(TransitionDragData::kMimeType, Native({99}));
    DragAndDrop(broken, At(1, kOnPicture));
    EXPECT_EQ(Shown().Picture(1).setting.effect.transition->type, before);
}

}  // namespace
