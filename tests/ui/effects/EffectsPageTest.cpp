/*
 * Exercises EffectsPage through EffectsPageFixture: control ids and captions, apply menus, combo
 * lists seeded from preferences, the transition catalogue and its covers, preview jobs built from
 * the current choices, and transition drag data. It also covers how the page reacts to tree
 * clicks, menu commands, image line signals, saved settings and project replacement. Choices that
 * involve chance are pinned with RandomSource::Script, whose draws are used in order.
 * Preview()->LastJob() records what the page last asked the preview to play, so most checks read
 * it right after the call that triggers it.
 */
#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>

#include "EffectsPageFixture.h"
#include "model/ImageEffect.h"
#include "ui/dialogs/TransitionSettingsDialog.h"
#include "ui/effects/TransitionCovers.h"
#include "ui/imageline/TransitionDragData.h"
#include "ui/effects/TransitionList.h"
#include "ui/effects/TransitionPreview.h"
#include "ui/imageline/CImageLine.h"
#include "ui/widgets/PreviewView.h"
#include "ui/widgets/ProjectTree.h"

namespace {

using EffectsPageTest = EffectsPageFixture;
using Page = EffectsPage;

// Returns the combo's item texts in list order, so a whole list can be compared at once.
QStringList Items(const QComboBox& list) {
    QStringList items;
    for (int i = 0; i < list.count(); ++i)
        items << list.itemText(i);
    return items;
}

// Builds the decimal strings from first to last inclusive, so Numbers(1, 60) has 60 entries.
QStringList Numbers(int first, int last) {
    QStringList numbers;
    for (int i = first; i <= last; ++i)
        numbers << QString::number(i);
    return numbers;
}

// The item rectangle is in viewport coordinates, so the click goes to the viewport rather than to
// the view.
void ClickItem(QAbstractItemView& view, const QModelIndex& index, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(view.viewport(), button, {}, view.visualRect(index).center());
}

TEST_F(EffectsPageTest, ControlsCarryTheirIdsCaptionsAndNames) {
    const std::pair<int, const char*> captions[] = {
        {Page::IDC_EFFECT_LABEL, "Effet:"},
        {Page::IDC_DISPLAY_DURATION_LABEL, "Photo Duration:"},
        {Page::IDC_TRANSITION_DURATION_LABEL, "Effect Duration:"},
        {Page::IDC_EFFECT_APPLY, "Apply to ..."},
        {Page::IDC_DISPLAY_DURATION_APPLY, "Apply to ..."},
        {Page::IDC_TRANSITION_APPLY, "Apply to ..."},
        {Page::IDC_TRANSITION_DURATION_APPLY, "Apply to ..."},
        {Page::IDC_TRANSITION_CUSTOM, "Transition Effect Custom"},
    };
    for (const auto& [id, caption] : captions) {
        QWidget* control = Page().Control(id);
        ASSERT_NE(control, nullptr) << id;
        // Each captioned control is either a label or a button, and its text is read through
        // whichever cast matches.
        const QString text = qobject_cast<QLabel*>(control) ? qobject_cast<QLabel*>(control)->text()
                                                             : qobject_cast<QAbstractButton*>(control)->text();
        EXPECT_EQ(text, caption) << id;
        EXPECT_EQ(control->accessibleName(), caption) << id;
    }
    EXPECT_EQ(Page().Control(Page::IDC_PREVIEW)->accessibleName(), "Select left effect item to preview");
    // These ids have no named constants. Each one must be found, carry its own id in the controlId
    // property, and have both an object name and an accessible name.
    for (int id : {1001, 1107, 1108, 1181, 1182, 1183, 1184, 1307, 1308, 1309, 1310, 1311, 1312, 1334, 1335, 1336}) {
        QWidget* control = Page().Control(id);
        ASSERT_NE(control, nullptr) << id;
        EXPECT_EQ(control->property("controlId").toInt(), id);
        EXPECT_FALSE(control->objectName().isEmpty()) << id;
        EXPECT_FALSE(control->accessibleName().isEmpty()) << id;
    }
    EXPECT_EQ(Items(*Page().EffectList()), QStringList({"None", "Pan", "Pan/Zoom", "Pan/Zoom/Rotate"}));
    EXPECT_EQ(Items(*Page().DisplayDuration()), Numbers(1, 60));
    EXPECT_EQ(Items(*Page().TransitionDuration()), Numbers(0, 10));

    const std::pair<int, const char*> hidden[] = {
        {1303, "Add Slideshow"}, {1304, "Delete Slideshow"}, {1305, "Move Up Slideshow"}, {1306, "Move Down Slideshow"}};
    // Visibility is checked only after Show, because isVisible is false for any widget whose
    // window has never been shown, and the hidden check would then pass for the wrong reason.
    Show();
    for (const auto& [id, tip] : hidden) {
        QWidget* button = Page().Control(id);
        ASSERT_NE(button, nullptr) << id;
        EXPECT_EQ(button->toolTip(), tip);
        EXPECT_FALSE(button->isVisible());
        EXPECT_FALSE(button->isEnabled());
    }
}

TEST_F(EffectsPageTest, ApplyMenusOpenBelowTheirButtonsWithTheirItems) {
    struct MenuCase {
        int button;
        const char* title;
        std::vector<std::pair<const char*, int>> items;
    };
    const MenuCase cases[] = {
        {Page::IDC_EFFECT_APPLY, "Single effect apply",
         {{"Apply to all images", 32801}, {"Apply to selected images", 32802}}},
        {Page::IDC_DISPLAY_DURATION_APPLY, "Single Effect time apply",
         {{"Apply to all images", 32803}, {"Apply to selected images", 32808}}},
        {Page::IDC_TRANSITION_APPLY, "Transition effect apply",
         {{"Apply to all images", 32804}, {"Apply to selected images", 32805}}},
        {Page::IDC_TRANSITION_DURATION_APPLY, "Transition effect time apply",
         {{"Apply to all imges", 32806}, {"Apply to selected images", 32807}}},
    };
    Show();
    for (const MenuCase& c : cases) {
        QMenu* menu = Page().ApplyMenu(c.button);
        ASSERT_NE(menu, nullptr) << c.title;
        EXPECT_EQ(menu->title(), c.title);
        ASSERT_EQ(menu->actions().size(), qsizetype(c.items.size()));
        for (int i = 0; i < int(c.items.size()); ++i) {
            EXPECT_EQ(menu->actions()[i]->text(), c.items[i].first) << c.title;
            // MenuCommand must return the very action held in the menu, not an equal copy.
            EXPECT_EQ(menu->actions()[i], Page().MenuCommand(c.items[i].second)) << c.title;
        }
        auto* button = qobject_cast<QPushButton*>(Page().Control(c.button));
        QTest::mouseClick(button, Qt::LeftButton);
        // The click pops the menu up; the wait lets it become visible before its position is read.
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); })) << c.title;
        // Below the button at its left edge, unless that would cross the screen's right edge.
        const QPoint at = button->mapToGlobal(QPoint(0, button->height()));
        const int screenRight = button->screen()->availableGeometry().right();
        // For example, with screenRight 1919 and a menu 200 wide, a button at x 1800 puts the menu
        // at x 1720, so its last column is 1919.
        EXPECT_EQ(menu->pos(), QPoint(std::min(at.x(), screenRight - menu->width() + 1), at.y())) << c.title;
        menu->close();
    }
}

TEST_F(EffectsPageTest, ListsStartAtThePreferenceDefaults) {
    // The preferences are set before the first Page() call, because that call builds the page and
    // it takes its starting choices from them.
    project.setting.effect.effectInitType = EFFECT_LEVEL_PAN_ZOOM_ROTATE;
    project.setting.effect.displaySeconds = 7;
    project.setting.effect.transitionSeconds = 0;
    EXPECT_EQ(Page().EffectList()->currentText(), "Pan/Zoom/Rotate");
    EXPECT_EQ(Page().DisplayDuration()->currentText(), "7");
    EXPECT_EQ(Page().TransitionDuration()->currentText(), "0");
}

TEST_F(EffectsPageTest, TransitionListShowsTheCatalogueWithItsCoversFittedOnWhite) {
    TransitionList& list = *Page().Transitions();
    ASSERT_EQ(list.count(), 19);
    const char* const names[] = {"Random", "Alpha", "Accordion", "Blinds", "Circle", "Clock", "Cube fly",
                                 "Diagonal sweep", "Door", "Flip", "Fly", "Polygon", "Rotate in", "Shutter", "Spin",
                                 "Sweep", "Twist", "Wipe", "Zoom"};
    for (int row = 0; row < 19; ++row)
        EXPECT_EQ(list.item(row)->text(), names[row]);
    const std::vector<QImage>& covers = Page().Covers().Images();
    ASSERT_EQ(covers.size(), 19u);
    for (int row = 0; row < 19; ++row) {
        EXPECT_EQ(covers[row].size(), QSize(80, 60));
        // Each row needs a cover drawn from a bundled image, not the white fallback that a missing
        // file gets below.
        EXPECT_NE(covers[row].pixel(40, 30), qRgb(255, 255, 255)) << names[row] << ": the bundled cover was read";
        EXPECT_FALSE(list.item(row)->icon().isNull());
    }

    // A wide cover is fitted and centred on white; an unreadable one leaves a blank item.
    const QImage wide = TransitionCovers::Fit(WritePicture(home, "wide.png", 200, 100, Qt::blue), QSize(80, 60));
    EXPECT_EQ(wide.pixel(40, 9), qRgb(255, 255, 255));
    EXPECT_EQ(wide.pixel(40, 10), qRgb(0, 0, 255));
    EXPECT_EQ(wide.pixel(0, 30), qRgb(0, 0, 255));
    EXPECT_EQ(wide.pixel(40, 49), qRgb(0, 0, 255));
    EXPECT_EQ(wide.pixel(40, 50), qRgb(255, 255, 255));
    // A file that cannot be read still yields an image of the requested size, all white.
    const QImage missing = TransitionCovers::Fit(home / "missing.jpg", QSize(80, 60));
    EXPECT_EQ(missing.size(), QSize(80, 60));
    EXPECT_EQ(missing.pixel(40, 30), qRgb(255, 255, 255));
}

TEST_F(EffectsPageTest, PreviewPlaysTheChoiceWithANewRandomDrawEachTime) {
    struct PreviewCase {
        int effectPosition;
        int row;
        std::vector<int> draws;  // the image effect first, then the Random row's transition
        int effectId;
        int transitionType;
    };
    const PreviewCase cases[] = {
        {0, 3, {}, EFFECT_NONE, TRANSITION_BLIND},
        // "Pan" twice: two draws, two motions.
        {1, 3, {0}, EFFECT_PAN_LEFT_TO_RIGHT, TRANSITION_BLIND},
        {1, 3, {32767}, EFFECT_PAN_DOWN_TO_UP, TRANSITION_BLIND},
        {1, 1, {4095}, EFFECT_PAN_RIGHT_TO_LEFT, TRANSITION_ALPHA},
        {2, 18, {1819}, EFFECT_PAN_LEFT_TO_RIGHT, TRANSITION_ZOOM},
        {2, 18, {32767}, EFFECT_ZOOM_RIGHTDOWN_OUT, TRANSITION_ZOOM},
        {3, 18, {32767}, EFFECT_ZOOM_OUT_ROTATE, TRANSITION_ZOOM},
        {3, 18, {1638}, EFFECT_PAN_RIGHT_TO_LEFT, TRANSITION_ZOOM},
        // The Random row: r / 1820 gives row r + 1, and 18 stays 18.
        {0, 0, {0}, EFFECT_NONE, TRANSITION_ALPHA},
        {0, 0, {1820}, EFFECT_NONE, TRANSITION_ACCORDION},
        {0, 0, {30939}, EFFECT_NONE, TRANSITION_WIPE},
        {0, 0, {30940}, EFFECT_NONE, TRANSITION_ZOOM},
        {0, 0, {32767}, EFFECT_NONE, TRANSITION_ZOOM},
        {1, 0, {4095, 3640}, EFFECT_PAN_RIGHT_TO_LEFT, TRANSITION_BLIND},
    };
    project.setting.tvSystem = TV_PAL;
    Show();
    // Index 4 of 1..60 is 5 seconds and index 2 of 0..10 is 2 seconds, which the final job must
    // carry.
    Page().DisplayDuration()->setCurrentIndex(4);
    Page().TransitionDuration()->setCurrentIndex(2);
    for (const PreviewCase& c : cases) {
        Page().EffectList()->setCurrentIndex(c.effectPosition);
        Page().Transitions()->setCurrentRow(c.row);
        // Draws are used up in order. The None effect on a fixed row takes none. In the last case
        // Pan takes 4095, giving the same motion as the earlier case, and Random takes 3640: 3640
        // / 1820 = 2, so row 3, Blinds.
        RandomSource::Script(c.draws);
        // For the Random row, 30939 / 1820 is 16, giving row 17, Wipe, while 30940 / 1820 is 17,
        // giving row 18. 32767 / 1820 is 18, which would give row 19, so it stays at 18.
        Page().PreviewSelectedTransition();
        const CPicturePreviewJob& job = Page().Preview()->LastJob();
        EXPECT_EQ(job.effectId, c.effectId) << c.effectPosition << " " << c.row;
        ASSERT_NE(job.transition, nullptr);
        EXPECT_EQ(job.transition->type, c.transitionType) << c.effectPosition << " " << c.row;
    }
    const CPicturePreviewJob& job = Page().Preview()->LastJob();
    EXPECT_EQ(job.displaySeconds, 5);
    EXPECT_EQ(job.transitionSeconds, 2);
    EXPECT_EQ(job.aspect, 0);
    EXPECT_EQ(job.tvSystem, TV_PAL);
    // No slideshow picture is involved here, so the catalogue preview plays the two bundled menu
    // pictures from the build's data folder.
    EXPECT_EQ(std::filesystem::path(job.picturePath), std::filesystem::path(VISTAMO_DATA_BUILD_DIR) / "menu_pic/0.jpg");
    EXPECT_EQ(std::filesystem::path(job.secondPath), std::filesystem::path(VISTAMO_DATA_BUILD_DIR) / "menu_pic/1.jpg");
    EXPECT_TRUE(std::filesystem::exists(job.picturePath));
    EXPECT_TRUE(std::filesystem::exists(job.secondPath));
    EXPECT_FALSE(Page().Preview()->ShowsIdlePicture());
    // Frames arrive after the call returns, so the test waits up to ten seconds for the first one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Page().Preview()->View()->FramesShown() > 0; }, 10000));
}

TEST_F(EffectsPageTest, ClicksRightClicksAndArrowKeysPreviewButNothingWithoutASelection) {
    Show();
    TransitionList& list = *Page().Transitions();
    list.clearSelection();
    Page().PreviewSelectedTransition();
    // With nothing selected, the preview call records no transition and the idle picture stays up.
    EXPECT_EQ(Page().Preview()->LastJob().transition, nullptr);
    EXPECT_TRUE(Page().Preview()->ShowsIdlePicture());

    // Rows follow the catalogue order: row 9 is Flip and row 13 is Shutter. A right click previews
    // just as a left click does.
    ClickItem(list, list.model()->index(9, 0));
    ASSERT_NE(Page().Preview()->LastJob().transition, nullptr);
    EXPECT_EQ(Page().Preview()->LastJob().transition->type, TRANSITION_FLIP);
    ClickItem(list, list.model()->index(13, 0), Qt::RightButton);
    EXPECT_EQ(Page().Preview()->LastJob().transition->type, TRANSITION_SHUTTER);
    list.setFocus();
    // The Right arrow moves the selection from row 13 to row 14, Spin, and previews it like a
    // click.
    QTest::keyClick(&list, Qt::Key_Right);
    EXPECT_EQ(list.SelectedRow(), 14);
    EXPECT_EQ(Page().Preview()->LastJob().transition->type, TRANSITION_SPIN);
    Page().StopPlayback();
}

TEST_F(EffectsPageTest, TransitionCustomOpensTheSelectedEntrysDialogOrSaysNoneIsSelected) {
    Show();
    auto* custom = qobject_cast<QPushButton*>(Page().Control(Page::IDC_TRANSITION_CUSTOM));
    custom->click();
    // With no row selected, the button shows a single message and opens no dialog.
    EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"No select Transtion Effect in list!"});

    Page().Transitions()->setCurrentRow(3);
    QString title;
    // The settings dialog is modal, so the next click does not return until the dialog closes. A
    // zero-delay timer runs inside the dialog's own event loop: it picks the last entry of list 1
    // and presses control 1.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TransitionSettingsDialog*>(QApplication::activeModalWidget());
        // If no modal dialog is up, title stays empty and the check below fails.
        if (!dialog)
            return;
        title = dialog->windowTitle();
        dialog->List(1)->setCurrentIndex(dialog->List(1)->count() - 1);
        qobject_cast<QPushButton*>(dialog->Control(1))->click();
    });
    custom->click();
    EXPECT_EQ(title, "Transition Blinds Setting");
    // Picking the last entry of list 1 stores 10 as parameter 1 of entry 3, the Blinds row.
    EXPECT_EQ(project.transitionSettings.GetEntry(3).Param(1), 10);
    // Only the earlier no-selection message was prompted; the dialog adds none.
    EXPECT_EQ(prompter.asked.size(), 1u);
}

TEST_F(EffectsPageTest, DraggedTransitionCarriesItsRowAsOneNativeInt32) {
    for (const int row : {0, 7, 18}) {
        const std::int32_t value = row;
        QByteArray expected(4, '\0');
        // The expected payload is the row's four bytes in the machine's own byte order.
        std::memcpy(expected.data(), &value, 4);
        std::unique_ptr<QMimeData> data(TransitionDragData::MimeData(row));
        EXPECT_EQ(data->formats(), QStringList{"TransitionEffect"});
        EXPECT_EQ(data->data("TransitionEffect"), expected);
        EXPECT_EQ(TransitionDragData::Decode(expected), row);
    }
    // Payloads of three or eight bytes are rejected because they do not hold exactly one int32.
    EXPECT_EQ(TransitionDragData::Decode(QByteArray(3, '\0')), std::nullopt);
    EXPECT_EQ(TransitionDragData::Decode(QByteArray(8, '\0')), std::nullopt);
    EXPECT_TRUE(Page().Transitions()->dragEnabled());
    EXPECT_EQ(Page().Transitions()->dragDropMode(), QAbstractItemView::DragOnly);
}

TEST_F(EffectsPageTest, TreeSelectionMakesAnotherSlideshowCurrentAndAlwaysPosts1147) {
    AddSlideshow("A", 2);
    AddSlideshow("B", 1);
    Show();
    ProjectTree& tree = *Page().Tree();
    CImageLine& line = *Page().ImageLine();
    // Adding two slideshows leaves the later one, B, current, and the image line shows it.
    EXPECT_EQ(project.currentSlideshow, 1);
    EXPECT_EQ(line.Slideshow(), &project.Slideshow(1));
    QSignalSpy selected(&notifications, &Notifications::slideshowSelected);

    struct Click {
        QTreeWidgetItem* node;
        int current;
        bool lineRebuilt;
    };
    // The root stands for the first slideshow. Between clicks the line is emptied behind the
    // page's back, so a click that rebuilds it shows.
    const Click clicks[] = {
        {tree.Root(), 0, true},
        {tree.SlideshowNode(1), 1, true},
        {tree.Root(), 0, true},
        {tree.SlideshowNode(0), 0, false},
    };
    for (const Click& c : clicks) {
        line.SetSlideshow(nullptr);
        selected.clear();
        ClickItem(tree, tree.indexFromItem(c.node));
        EXPECT_EQ(project.currentSlideshow, c.current);
        // Root and node 0 both mean slideshow 0, so clicking node 0 right after the root changes
        // nothing and leaves the emptied line as it is. The notification is still posted once.
        EXPECT_EQ(line.Slideshow(), c.lineRebuilt ? &project.Slideshow(c.current) : nullptr);
        ASSERT_EQ(selected.size(), 1);
        EXPECT_EQ(selected[0][0].toInt(), c.current);
    }
}

TEST_F(EffectsPageTest, DurationCommandsAndImageLineChangesRunTheProjectChangeSteps) {
    AddSlideshow("A", 2);
    Show();
    QSignalSpy changed(&notifications, &Notifications::slideshowsChanged);
    const std::pair<int, bool> commands[] = {
        {32801, false}, {32802, false}, {32804, false}, {32805, false},
        {32803, true},  {32808, true},  {32806, true},  {32807, true},
    };
    // The effect and transition apply commands run no change steps, while the four duration
    // commands do. The sentinel -1 and the rename reveal whether the frame recount and the tree
    // refresh ran.
    for (const auto& [id, stepsRun] : commands) {
        changed.clear();
        project.totalFrames = -1;
        project.Slideshow(0).name = "Renamed" + std::to_string(id);
        Page().MenuCommand(id)->trigger();
        EXPECT_EQ(changed.size(), stepsRun ? 1 : 0) << id;
        EXPECT_EQ(project.totalFrames >= 0, stepsRun) << id;
        EXPECT_EQ(Page().Tree()->SlideshowNode(0)->text(0) == QString::fromStdString(project.Slideshow(0).name),
                  stepsRun)
            << id;
    }
    changed.clear();
    project.Slideshow(0).name = "Edited";
    // A change reported by the image line runs the same steps and keeps slideshow 0 selected in
    // the tree.
    emit Page().ImageLine()->slideshowChanged();
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(Page().Tree()->SlideshowNode(0)->text(0), "Edited");
    EXPECT_EQ(Page().Tree()->SelectedIndex(), 0);
}

TEST_F(EffectsPageTest, DoubleClickedCellPreviewsThatPictureAndItsTransition) {
    AddSlideshow("A", 3);
    // Only picture 1 gets a 6-second display time, which the job must copy.
    CSlideshowEditor(project, project.Slideshow(0)).SetDisplaySeconds({1}, 6);
    Show();
    emit Page().ImageLine()->picturePreviewRequested(1);
    const CPicturePreviewJob& job = Page().Preview()->LastJob();
    const CPictureItem& picture = project.Slideshow(0).Picture(1);
    EXPECT_EQ(job.picturePath, picture.renderFile);
    // The second path is the picture just before it, picture 0.
    EXPECT_EQ(job.secondPath, project.Slideshow(0).Picture(0).renderFile);
    EXPECT_EQ(job.displaySeconds, 6);
    EXPECT_EQ(job.effectId, picture.setting.effect.effectId);
    ASSERT_NE(job.transition, nullptr);
    EXPECT_EQ(job.transition->type, picture.setting.effect.transition->type);
    // The job holds its own transition object of the same type, not the picture's own object.
    EXPECT_NE(job.transition.get(), picture.setting.effect.transition.get());
    ASSERT_TRUE(QTest::qWaitFor([&] { return Page().Preview()->View()->FramesShown() > 0; }, 10000));
}

TEST_F(EffectsPageTest, SettingsSavedStopsThePreviewAndShowsTheIdlePicture) {
    Show();
    Page().Transitions()->setCurrentRow(5);
    Page().PreviewSelectedTransition();
    // A preview must be running on the shared player, or the stop could not be observed.
    ASSERT_TRUE(CPreviewPlayer::Shared().IsPreviewRunning());
    emit notifications.settingsSaved();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Page().Preview()->ShowsIdlePicture(); }));
    EXPECT_FALSE(CPreviewPlayer::Shared().IsPreviewRunning());
    EXPECT_EQ(Page().Preview()->LastJob().transition, nullptr);
    EXPECT_EQ(Page().Preview()->View()->Screen().pixel(112, 84), qRgb(0, 0, 0));
}

TEST_F(EffectsPageTest, ReplacingTheProjectLetsGoOfItsSlideshowsAndShowsTheNewCurrentOne) {
    AddSlideshow("Old", 1);
    Show();
    ASSERT_EQ(Page().ImageLine()->Slideshow(), &project.Slideshow(0));
    // The line lets go of its slideshow before the slideshows are removed, so it never points at
    // one that no longer exists.
    Page().ProjectAboutToBeReplaced();
    EXPECT_EQ(Page().ImageLine()->Slideshow(), nullptr);
    project.RemoveAllSlideshows();
    AddSlideshow("New", 2);
    Page().ProjectReplaced();
    EXPECT_EQ(Page().ImageLine()->Slideshow(), &project.Slideshow(0));
    EXPECT_EQ(Page().Tree()->SlideshowNode(0)->text(0), "New");
    EXPECT_EQ(Page().Tree()->SelectedIndex(), 0);
}

}  // namespace
