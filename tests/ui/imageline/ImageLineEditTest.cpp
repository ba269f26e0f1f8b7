// Durations typed in place, "Delete image", the context menus and the "Apply to ..." operations.
#include <QLineEdit>
#include <QMenu>

#include "ImageLineFixture.h"
#include "ui/imageline/DurationEditor.h"
#include "ui/imageline/ImageLineMenus.h"

namespace {

class ImageLineEditTest : public ImageLineFixture {};

// Which duration box is typed into, the text typed and the seconds expected to be stored.
struct TypedDuration {
    bool display;
    const char* typed;
    int stored;
};

TEST_F(ImageLineEditTest, TypedDurationsAreReadAndClampedAndTheLaterStartTimesFollow) {
    // The display duration is held to 1–60 and falls back to 1 for unreadable or empty text. The
    // transition duration is held to 0–10. There, "abc" stores 0, empty text leaves 1, and "4s"
    // reads its leading 4.
    const TypedDuration cases[] = {
        {true, "0", 1},   {true, "75", 60},   {true, "abc", 1},  {true, "", 1},  {true, "7", 7},
        {false, "12", 10}, {false, "abc", 0}, {false, "", 1},   {false, "-3", 0}, {false, "4s", 4},
    };
    Show({3});
    for (const TypedDuration& c : cases) {
        SCOPED_TRACE(std::string(c.display ? "display " : "transition ") + c.typed);
        // Every duration is reset to 1 and the start times are recomputed, so each case begins
        // from the same state and picture 2's start text can be compared afterwards.
        for (const auto& picture : Shown().pictures)
            picture->setting.effect.displaySeconds = picture->setting.effect.transitionSeconds = 1;
        Shown().ComputeLength();
        const std::string lastStart = Shown().Picture(2).startText;
        changed.clear();

        // Clicking a duration's text area opens the in-place editor in the state that matches that
        // column.
        Click(1, Qt::NoModifier, c.display ? kOnDisplayDuration : kOnTransitionDuration);
        ASSERT_EQ(line.CurrentState(), c.display ? CImageLine::STATE_EDIT_DISPLAY : CImageLine::STATE_EDIT_TRANSITION);
        DurationEditor* box = line.Editor();
        ASSERT_TRUE(box->isVisible());
        EXPECT_EQ(box->text(), "1");
        const QRect text = c.display ? G::kDisplayDuration : G::kTransitionDuration;
        // The editor covers the duration's text rectangle in slot 1, grown by 2 px on every side.
        EXPECT_EQ(box->geometry(), G::InSlot(text, 1).adjusted(-2, -2, 2, 2));
        box->setText(c.typed);
        QTest::keyClick(box, Qt::Key_Return);

        const CEffectSetting& effect = Shown().Picture(1).setting.effect;
        EXPECT_EQ(c.display ? effect.displaySeconds : effect.transitionSeconds, c.stored);
        EXPECT_EQ(Shown().Picture(0).setting.effect.displaySeconds, 1);
        EXPECT_EQ(changed.count(), 1);
        EXPECT_EQ(line.CurrentState(), CImageLine::STATE_IDLE);
        EXPECT_FALSE(box->isVisible());
        // Picture 2's start time moves exactly when picture 1's stored value differs from the 1 it
        // had before.
        EXPECT_EQ(Shown().Picture(2).startText != lastStart, c.stored != 1);
    }
}

TEST_F(ImageLineEditTest, EscapeLeavesTheDurationAndTheMenuOpensTheEditorOnTheClickedCell) {
    Show({3});
    Click(2, Qt::NoModifier, kOnDisplayDuration);
    line.Editor()->setText("9");
    // Escape closes the box without storing, so the duration keeps 1 and no change signal is sent.
    QTest::keyClick(line.Editor(), Qt::Key_Escape);
    EXPECT_EQ(Shown().Picture(2).setting.effect.displaySeconds, 1);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(line.CurrentState(), CImageLine::STATE_IDLE);

    // The popup is closed and the command is then triggered through MenuCommand. The editor still
    // opens on cell 2, the cell that was right-clicked.
    QTest::mouseClick(&line, Qt::RightButton, Qt::NoModifier, At(2, kOnTransition));
    QApplication::activePopupWidget()->close();
    line.MenuCommand(ImageLineMenus::ID_EDIT_TRANSITION_DURATION)->trigger();
    EXPECT_EQ(line.CurrentState(), CImageLine::STATE_EDIT_TRANSITION);
    EXPECT_EQ(line.Editor()->geometry(), G::InSlot(G::kTransitionDuration, 2).adjusted(-2, -2, 2, 2));
    line.Editor()->setText("5");
    line.Editor()->Commit();  // as when the box loses the focus
    EXPECT_EQ(Shown().Picture(2).setting.effect.transitionSeconds, 5);
    EXPECT_EQ(changed.count(), 1);
}

// Leaving the page keeps what was typed and ends a selection gesture.
TEST_F(ImageLineEditTest, StopCommitsAnOpenEditAndEndsAGesture) {
    Show({3});
    Click(1, Qt::NoModifier, kOnDisplayDuration);
    line.Editor()->setText("7");
    // Stop stores the typed 7 even though Return was never pressed.
    line.Stop();
    EXPECT_EQ(Shown().Picture(1).setting.effect.displaySeconds, 7);
    EXPECT_EQ(line.CurrentState(), CImageLine::STATE_IDLE);

    // A press without a release starts a selection gesture, and Stop ends it. The release is sent
    // afterwards so the button is not left held down.
    QTest::mousePress(&line, Qt::LeftButton, Qt::NoModifier, At(0, kOnPicture));
    EXPECT_EQ(line.CurrentState(), CImageLine::STATE_SELECTING);
    line.Stop();
    EXPECT_EQ(line.CurrentState(), CImageLine::STATE_IDLE);
    QTest::mouseRelease(&line, Qt::LeftButton, Qt::NoModifier, At(0, kOnPicture));
}

TEST_F(ImageLineEditTest, RightClickSelectsTheCellAndOpensTheMenuOfItsColumn) {
    Show({4});
    Click(0);
    // A right click on an unselected cell replaces the selection with that cell, here {2} instead
    // of {0}. The transition column opens the effect menu.
    QTest::mouseClick(&line, Qt::RightButton, Qt::NoModifier, At(2, kOnTransition));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->title(), "Image line effect");
    menu->close();
    EXPECT_EQ(line.SelectedIndexes(), std::vector<int>({2}));

    // Cell 3 is already selected when it is right-clicked on its picture column, so the image menu
    // opens and the selection {2, 3} stays.
    Click(3, Qt::ControlModifier);
    QTest::mouseClick(&line, Qt::RightButton, Qt::NoModifier, At(3, kOnPicture));
    menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->title(), "Image Line Image");
    QStringList texts;
    for (QAction* action : menu->actions())
        texts << action->text();
    // The texts are compared exactly as they appear in the menu.
    EXPECT_EQ(texts, QStringList({"Edit image duration", "Delete image", "Delete Image effect (No Pan/Zoom/Ratate)",
                                  "Randomize Image effect (Pan/Zoom/Rotate)", "Randomize transition effect"}));
    menu->close();
    EXPECT_EQ(line.SelectedIndexes(), std::vector<int>({2, 3}));  // a selected cell keeps the others

    // Cell 5 is empty (only 4 pictures), so no menu opens.
    QTest::mouseClick(&line, Qt::RightButton, Qt::NoModifier, At(5, kOnPicture));  // an empty cell
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// With only picture 1 selected, these three commands still change all four pictures, and none of
// them sends slideshowChanged.
TEST_F(ImageLineEditTest, MenuEffectCommandsActOnEveryPicture) {
    Show({4});
    Click(1);
    line.MenuCommand(ImageLineMenus::ID_DELETE_IMAGE_EFFECT)->trigger();
    for (const auto& picture : Shown().pictures)
        EXPECT_EQ(picture->setting.effect.effectId, EFFECT_NONE);
    line.MenuCommand(ImageLineMenus::ID_RANDOMIZE_IMAGE_EFFECT)->trigger();
    // A random image effect always has an id below EFFECT_NONE.
    for (const auto& picture : Shown().pictures)
        EXPECT_LT(picture->setting.effect.effectId, EFFECT_NONE);
    line.MenuCommand(ImageLineMenus::ID_RANDOMIZE_TRANSITION)->trigger();
    for (const auto& picture : Shown().pictures)
        EXPECT_NE(picture->setting.effect.transition->type, TRANSITION_RANDOM);
    EXPECT_EQ(changed.count(), 0);
}

// Twelve pictures, scrolled six cells, with pictures 8 and 9 selected for deletion.
TEST_F(ImageLineEditTest, DeletingMovesTheScrollIndexBeforeTheFirstDeletedPicture) {
    Show({12});
    line.ScrollBar()->setValue(6 * G::kCellWidth);
    ASSERT_EQ(line.ScrollIndex(), 6);
    Click(8);
    Click(9, Qt::ControlModifier);
    line.MenuCommand(ImageLineMenus::ID_DELETE_IMAGE)->trigger();
    EXPECT_EQ(Order(), std::vector<int>({0, 1, 2, 3, 4, 5, 6, 7, 10, 11}));
    EXPECT_EQ(line.ScrollIndex(), 5);
    // Ten pictures remain, which gives 12 cells (pictures + 2). The selection is emptied and one
    // change signal is sent.
    EXPECT_EQ(line.CellCount(), 12);
    EXPECT_TRUE(line.SelectedIndexes().empty());
    EXPECT_EQ(changed.count(), 1);
}

// Two slideshows: Show0 with 2 pictures is shown, and Show1 has 3.
TEST_F(ImageLineEditTest, DeletingEveryPictureDeletesTheSlideshowAndShowsTheNextCurrentOne) {
    Show({2, 3});
    line.setFocus();
    QTest::keyClick(&line, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(line.SelectedIndexes(), std::vector<int>({0, 1}));
    line.MenuCommand(ImageLineMenus::ID_DELETE_IMAGE)->trigger();
    ASSERT_EQ(project.SlideshowCount(), 1);
    EXPECT_EQ(line.Slideshow(), &project.Slideshow(0));
    EXPECT_EQ(project.Slideshow(0).name, "Show1");
    // Show1's 3 pictures at 600 px make 7 cells: 3 + 2 is not more than the 5 visible cells, so
    // the count is 5 + 2.
    EXPECT_EQ(line.CellCount(), 7);
    EXPECT_EQ(changed.count(), 1);

    QTest::keyClick(&line, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&line, Qt::Key_Delete);
    EXPECT_EQ(project.SlideshowCount(), 0);
    // Deleting every picture of the last slideshow leaves the strip with no slideshow and only its
    // visible cells.
    EXPECT_EQ(line.Slideshow(), nullptr);
    EXPECT_EQ(line.CellCount(), line.VisibleCells());
    EXPECT_EQ(changed.count(), 2);
}

// Five pictures with 1 and 3 selected. The first argument of each Apply call chooses the selection
// (true) or every picture (false).
TEST_F(ImageLineEditTest, ApplyingToSelectedPicturesChangesOnlyThoseAndMovesTheLaterStartTimes) {
    Show({5});
    Click(1);
    Click(3, Qt::ControlModifier);
    std::vector<std::string> startsBefore;
    for (const auto& picture : Shown().pictures)
        startsBefore.push_back(picture->startText);

    line.ApplyDisplayDuration(true, 60);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Shown().Picture(i).setting.effect.displaySeconds, i == 1 || i == 3 ? 60 : 1) << i;
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Shown().Picture(i).startText != startsBefore[std::size_t(i)], i >= 2) << i;

    // The wipe goes to all pictures and the door then goes only to the selected ones, so the door
    // is found on exactly 1 and 3.
    line.ApplyTransitionDuration(false, 4);
    line.ApplyTransition(false, project.transitionSettings.GetEntry(CatalogueRowOfType(TRANSITION_WIPE)));
    line.ApplyTransition(true, project.transitionSettings.GetEntry(CatalogueRowOfType(TRANSITION_DOOR)));
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Shown().Picture(i).setting.effect.transitionSeconds, 4);
        EXPECT_EQ(Shown().Picture(i).setting.effect.transition->type == TRANSITION_DOOR, i == 1 || i == 3);
    }
    line.ApplyImageEffect(false, EFFECT_LEVEL_NONE);
    for (const auto& picture : Shown().pictures)
        EXPECT_EQ(picture->setting.effect.effectId, EFFECT_NONE);
    EXPECT_EQ(changed.count(), 0);
}

// No slideshow is set, so the 600 px strip has just its 5 visible cells.
TEST_F(ImageLineEditTest, OperationsWithoutASlideshowDoNothing) {
    line.resize(600, 120);
    line.show();
    line.ApplyDisplayDuration(false, 5);
    // A click on a duration and a Delete key press both do nothing without a slideshow, and no
    // editor opens.
    QTest::mouseClick(&line, Qt::LeftButton, Qt::NoModifier, At(1, kOnDisplayDuration));
    QTest::keyClick(&line, Qt::Key_Delete);
    EXPECT_EQ(line.CurrentState(), CImageLine::STATE_IDLE);
    EXPECT_EQ(line.CellCount(), 5);
    EXPECT_EQ(changed.count(), 0);
}

}  // namespace
