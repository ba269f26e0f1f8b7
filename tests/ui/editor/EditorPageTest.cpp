/*
 * Tests the editor page: tool buttons and menu commands by id, the thumbnail and detail views, and
 * drag-and-drop reordering with encoded index payloads. It also covers auto-scroll steps, deleting
 * pictures and slideshows, the popup menu, editing and rotating, unreadable files, and rapid
 * switching while thumbnails load. Hints, the New flow and drops from the file manager are covered
 * too. Most tests add slideshows through the fixture, call Show and wait for the loader before
 * checking.
 */
#include <QAction>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QStackedWidget>
#include <QToolButton>
#include <QToolTip>

#include "EditorPageFixture.h"
#include "ui/editor/DragAutoScroller.h"
#include "ui/editor/ThumbnailDragData.h"
#include "ui/picture/PictureModifyDialog.h"

namespace {

using EditorPageTest = EditorPageFixture;

TEST_F(EditorPageTest, ButtonsAndMenusCarryTheirTextsAndIds) {
    // Each tool button id is paired with the text expected as both its tooltip and its accessible
    // name.
    const std::pair<int, const char*> buttons[] = {
        {1001, "Add Slideshow, Add picture file"}, {1148, "Add Slideshow, Import Images From Folder"},
        {1002, "Delete Slideshow"},                {1003, "Move Up Slideshow"},
        {1004, "Move Down Slideshow"},             {1005, "Add Picture"},
        {1006, "Delete Picture"},                  {1013, "Move Up Picture"},
        {1014, "Move Down Picture"},               {1007, "Arrange Picture"},
        {1008, "Rotate left Picture"},             {1009, "Rotate right Picture"},
        {1119, "Edit Picture"},                    {1151, "Look up mode"},
        {1121, "Hide file name or not"},
    };
    for (const auto& [id, tip] : buttons) {
        QToolButton* button = page.Button(id);
        ASSERT_NE(button, nullptr) << id;
        EXPECT_EQ(button->toolTip(), tip);
        EXPECT_EQ(button->accessibleName(), tip);
        EXPECT_FALSE(button->objectName().isEmpty());
    }
    // Edit Picture is expected to be enabled even on an empty project.
    EXPECT_TRUE(page.Button(1119)->isEnabled());
    const std::pair<int, const char*> commands[] = {
        {32780, "Ascending by Name"}, {32781, "Descending by Name"}, {32782, "Ascending by Date"},
        {32783, "Descending by Date"}, {32798, "Big thumbnail"},     {32800, "Detail list"},
        {32817, "Modify pic"},         {32820, "Delete"},
        {32821, "Reset image effect(No Pan/Zoom/Rotate)"},
        {32822, "Randomize image effect (Pan/Zoom/Rotate)"},
        {32823, "Randomize transition effect"},                       {32824, "Set as menu thumbnail"},
    };
    for (const auto& [id, text] : commands) {
        ASSERT_NE(page.MenuCommand(id), nullptr) << id;
        EXPECT_EQ(page.MenuCommand(id)->text(), text);
    }
    // An empty project shows a zero slideshow duration.
    EXPECT_EQ(page.DurationText()->text(), "Slideshow Duration: 00:00:00");
}

TEST_F(EditorPageTest, ShowsTheSlideshowAsThumbnailsAndAsDetails) {
    AddSlideshow("Trip", 3);
    Show();
    EXPECT_EQ(ItemTexts(), (std::vector<std::string>{"Trip_00.png", "Trip_01.png", "Trip_02.png"}));
    // The centre pixel of the item's icon must match the thumbnail stored in the model.
    EXPECT_EQ(Thumbs().item(0)->icon().pixmap(80, 60).toImage().pixelColor(40, 30),
              project.Slideshow(0).Picture(0).thumbnail.pixelColor(40, 30));
    // With names shown, the grid is 96x110; Hide file name (1121) shrinks it to 96x75 and blanks
    // every item text.
    EXPECT_EQ(Thumbs().gridSize(), QSize(96, 110));
    page.Button(1121)->click();
    WaitForLoader();
    EXPECT_EQ(Thumbs().gridSize(), QSize(96, 75));
    EXPECT_EQ(ItemTexts(), (std::vector<std::string>{"", "", ""}));

    // The detail list command empties the thumbnail list and fills one row per picture; column 4
    // shows the duration as "3sec.".
    page.MenuCommand(32800)->trigger();
    ASSERT_EQ(Details().topLevelItemCount(), 3);
    EXPECT_EQ(Thumbs().count(), 0);
    QTreeWidgetItem* row = Details().topLevelItem(0);
    EXPECT_EQ(row->text(0), "Trip_00.png");
    EXPECT_EQ(row->text(4), "3sec.");
    EXPECT_EQ(row->text(3).toStdString(), project.Slideshow(0).Picture(0).typeName);
    EXPECT_EQ(Details().headerItem()->text(5), "Transition Effect");
}

TEST_F(EditorPageTest, DetailModeStopsTheLoaderBeforeFillingTheTable) {
    // Sixty 1600x1200 pictures keep the loader busy right after PageShown, so switching to details
    // must stop it before the call returns.
    AddSlideshow("Big", 60, 1600, 1200);
    page.resize(852, 430);
    page.show();
    page.PageShown();
    EXPECT_FALSE(Thumbs().LoaderIdle());
    page.MenuCommand(32800)->trigger();
    EXPECT_TRUE(Thumbs().LoaderIdle());
    EXPECT_EQ(Thumbs().count(), 0);
    EXPECT_EQ(Details().topLevelItemCount(), 60);
    EXPECT_EQ(page.findChild<QStackedWidget*>("PictureViews")->currentWidget(), &Details());
}

TEST_F(EditorPageTest, DroppingPicturesMovesThemBeforeTheTarget) {
    // Dragged pictures land before the target. Dragging 5 and 7 onto 2 gives 0,1,5,7,2,… with the
    // moved pair selected at 2 and 3. Dragging 0 onto 4 gives 1,2,3,0,4,… with 0 selected at 3.
    const struct {
        std::vector<int> dragged;
        int target;
        std::vector<int> order;
        std::vector<int> selectedAfter;
    } cases[] = {
        {{5, 7}, 2, {0, 1, 5, 7, 2, 3, 4, 6, 8}, {2, 3}},
        {{2, 3}, 3, {0, 1, 2, 3, 4, 5, 6, 7, 8}, {2, 3}},  // onto its own selection: nothing
        {{0}, 4, {1, 2, 3, 0, 4, 5, 6, 7, 8}, {3}},
    };
    AddSlideshow("Drag", 9);
    Show();
    for (const auto& c : cases) {
        // Re-sorting before each case restores file-name order, which the second case confirms by
        // expecting 0 to 8 unchanged.
        Commands().Sort(true, true);
        WaitForLoader();
        SelectThumbnails(c.dragged);
        const QByteArray payload = ThumbnailDragData::Encode(Thumbs().SelectedIndices());
        // A payload is a 4-byte count plus 4 bytes per index, so two indices make 12 bytes.
        ASSERT_EQ(payload.size(), 4 + 4 * qsizetype(c.dragged.size()));
        EXPECT_EQ(ThumbnailDragData::Decode(payload), c.dragged);
        QMimeData data;
        data.setData(ThumbnailDragData::kMimeType, payload);
        const QPoint at = Thumbs().visualItemRect(Thumbs().item(c.target)).center();
        // The enter and move events go straight to the viewport, so the insertion mark is set
        // without a real drag session.
        QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Thumbs().viewport(), &enter);
        QDragMoveEvent move(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Thumbs().viewport(), &move);
        EXPECT_EQ(Thumbs().InsertionMark(), c.target);
        QDropEvent drop(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Thumbs().viewport(), &drop);
        std::vector<std::string> expected;
        for (int i : c.order)
            expected.push_back(QString::asprintf("Drag_%02d.png", i).toStdString());
        EXPECT_EQ(FileNames(), expected) << c.target;
        EXPECT_EQ(ItemTexts(), expected) << c.target;
        EXPECT_EQ(Thumbs().SelectedIndices(), c.selectedAfter) << c.target;
    }
}

TEST_F(EditorPageTest, PayloadsThatClaimMoreThanTheyCarryDecodeToNothing) {
    QByteArray bytes = ThumbnailDragData::Encode({1, 2, 3});
    // Cutting the 16-byte payload to 10 bytes leaves a count of 3 with only 6 index bytes behind
    // it, so nothing decodes; a lone 4-byte count with no indices also decodes to nothing.
    EXPECT_TRUE(ThumbnailDragData::Decode(bytes.left(10)).empty());
    EXPECT_TRUE(ThumbnailDragData::Decode(QByteArray("\xff\xff\xff\xff", 4)).empty());
    EXPECT_EQ(ThumbnailDragData::Decode(bytes), (std::vector<int>{1, 2, 3}));
}

TEST_F(EditorPageTest, AutoScrollStepsAFifthOfAPageAndNothingWhileItemsFit) {
    const struct {
        int range, count, perPage, step;
    } cases[] = {{1000, 100, 10, 20}, {1000, 9, 10, 0}, {0, 10, 10, 0}, {450, 45, 20, 45}};
    for (const auto& c : cases)
        EXPECT_EQ(DragAutoScroller::Step(c.range, c.count, c.perPage), c.step) << c.count;
}

TEST_F(EditorPageTest, DeletingTheLastPictureDeletesTheSlideshowAndItsNode) {
    AddSlideshow("First", 2);
    AddSlideshow("Only", 1);
    Show();
    ASSERT_EQ(Tree().Root()->childCount(), 2);
    SelectThumbnails({0});
    // Deleting the only picture of "Only", the slideshow shown, removes the slideshow and its tree
    // node, and the page then shows First's two pictures.
    page.Button(1006)->click();
    EXPECT_EQ(project.SlideshowCount(), 1);
    EXPECT_EQ(Tree().Root()->childCount(), 1);
    EXPECT_EQ(Tree().Root()->child(0)->text(0), "First");
    WaitForLoader();
    EXPECT_EQ(Thumbs().count(), 2);

    SelectThumbnails({0, 1});
    // The Delete key path is waited for, so removing the last slideshow may finish after the key
    // event returns.
    QTest::keyClick(&Thumbs(), Qt::Key_Delete);
    ASSERT_TRUE(QTest::qWaitFor([&] { return project.SlideshowCount() == 0; }));
    EXPECT_EQ(Tree().Root()->childCount(), 0);
    EXPECT_EQ(Thumbs().count(), 0);
}

TEST_F(EditorPageTest, PopupMenuSelectsTheClickedItemAndEnablesOneItemCommands) {
    AddSlideshow("Menu", 4);
    Show();
    SelectThumbnails({0, 1});
    // With two pictures selected, the one-picture commands "Set as menu thumbnail" and "Modify
    // pic" are disabled.
    page.PopupMenu()->popup(QPoint(0, 0));
    EXPECT_FALSE(page.MenuCommand(32824)->isEnabled());
    EXPECT_FALSE(page.MenuCommand(32817)->isEnabled());
    page.PopupMenu()->close();

    const QPoint at = Thumbs().visualItemRect(Thumbs().item(3)).center();
    // A right-click on item 3 replaces the selection with that item, which enables both
    // one-picture commands.
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, Thumbs().viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(Thumbs().viewport(), &click);
    EXPECT_EQ(Thumbs().SelectedIndices(), std::vector<int>{3});
    EXPECT_TRUE(page.MenuCommand(32824)->isEnabled());
    EXPECT_TRUE(page.MenuCommand(32817)->isEnabled());
    page.PopupMenu()->close();

    page.MenuCommand(32824)->trigger();
    EXPECT_EQ(project.Slideshow(0).coverIndex, 3);
    // Randomizing acts only on the selected picture 3, so picture 2 keeps no effect; resetting
    // then returns picture 3 to no effect.
    page.MenuCommand(32822)->trigger();
    EXPECT_EQ(project.Slideshow(0).Picture(2).setting.effect.effectId, EFFECT_NONE);
    page.MenuCommand(32821)->trigger();
    EXPECT_EQ(project.Slideshow(0).Picture(3).setting.effect.effectId, EFFECT_NONE);
}

// Edit Picture and "Modify pic" open the dialog on the first selected picture of the current
// slideshow, then the thumbnails reload; the real dialog opens on that picture.
TEST_F(EditorPageTest, EditPictureOpensTheFirstSelectedPictureAndReloadsAfterwards) {
    AddSlideshow("Edit", 4);
    Show();
    std::vector<int> opened;
    // A recorder replaces the edit hook, so no real dialog runs.
    Commands().editPicture = [&](int picture) { opened.push_back(picture); };
    SelectThumbnails({2, 3});
    // With 2 and 3 selected, the edit hook receives the first selected index, 2.
    page.Button(EditorPage::IDC_EDIT_PICTURE)->click();
    WaitForLoader();
    SelectThumbnails({1});
    page.MenuCommand(32817)->trigger();
    EXPECT_EQ(opened, (std::vector<int>{2, 1}));
    WaitForLoader();
    EXPECT_EQ(Thumbs().count(), 4);

    // The second hook builds the real modify dialog to check that it opens on the index passed in.
    page.Commands().editPicture = [&](int picture) {
        PictureModifyDialog dialog(project, project.currentSlideshow, picture, &page);
        EXPECT_EQ(dialog.CurrentPicture(), 1);
        EXPECT_EQ(dialog.windowTitle(), "Modify");
        opened.push_back(picture);
    };
    WaitForLoader();
    SelectThumbnails({1});
    page.MenuCommand(32817)->trigger();
    // The third recorded call shows the menu command still reached the hook after the reload.
    EXPECT_EQ(opened.size(), 3u);
}

TEST_F(EditorPageTest, RotatingTurnsTheSelectedPicturesAndOnlyDetailModeLeftSaysSo) {
    const struct {
        // Only Rotate left (1008) in detail mode is expected to show a message. Thumbnail mode and
        // Rotate right stay silent.
        int mode;
        int button;
        std::vector<std::string> said;
    } cases[] = {
        {EditorCommands::MODE_THUMBNAILS, 1008, {}},
        {EditorCommands::MODE_DETAILS, 1008, {"Rotate successful!"}},
        {EditorCommands::MODE_DETAILS, 1009, {}},
    };
    for (const auto& c : cases) {
        // Each case starts from a single fresh slideshow, so picture 1 records exactly one
        // rotation.
        project.RemoveAllSlideshows();
        AddSlideshow("Turn", 2, 64, 48);
        Commands().SetDisplayMode(c.mode);
        Show();
        if (c.mode == EditorCommands::MODE_THUMBNAILS)
            SelectThumbnails({1});
        else
            Details().SelectRow(1);
        prompter.asked.clear();
        page.Button(c.button)->click();
        WaitForLoader();
        const CPictureItem& turned = project.Slideshow(0).Picture(1);
        // The 64x48 picture renders as 48x64 after a quarter turn, and picture 0 keeps no edits.
        EXPECT_EQ(QImage(QString::fromStdString(turned.renderFile)).size(), QSize(48, 64)) << c.button;
        ASSERT_EQ(turned.edits.size(), 1u);
        EXPECT_EQ(turned.edits[0]->kind, c.button == 1008 ? EDIT_ROTATE_LEFT90 : EDIT_ROTATE_RIGHT90);
        EXPECT_TRUE(project.Slideshow(0).Picture(0).edits.empty());
        EXPECT_EQ(prompter.Texts(), c.said) << c.mode << " " << c.button;
    }
}

TEST_F(EditorPageTest, BadPicturesKeepTheirPlaceholderAndNeverStopTheLoader) {
    AddSlideshow("Bad", 5);
    const std::string corrupt = project.Slideshow(0).Picture(1).renderFile;
    const std::string empty = project.Slideshow(0).Picture(2).renderFile;
    const std::string missing = project.Slideshow(0).Picture(3).renderFile;
    // Picture 1 starts like a PNG but holds text, picture 2 is empty, picture 3's file is deleted,
    // and picture 4 stays intact.
    std::ofstream(corrupt, std::ios::binary) << "\x89PNG\r\n\x1a\n garbage";
    std::ofstream(empty, std::ios::binary).flush();
    std::filesystem::remove(missing);
    QSignalSpy ready(&notifications, &Notifications::thumbnailsReady);
    Show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ready.count() == 1; }));
    // thumbnailsReady fires once, with 0 as its first argument, even though three files cannot be
    // read.
    EXPECT_EQ(ready.at(0).at(0).toInt(), 0);
    EXPECT_EQ(Thumbs().count(), 5);
    const auto pixel = [&](int i) { return Thumbs().item(i)->icon().pixmap(80, 60).toImage().pixelColor(40, 30); };
    EXPECT_EQ(pixel(1), QColor(Qt::white));  // no placeholder picture in the data folder: white
    EXPECT_EQ(pixel(3), QColor(Qt::white));
    EXPECT_NE(pixel(4), QColor(Qt::white));
}

TEST_F(EditorPageTest, RapidSwitchesAndDeletesWhileLoadingNeitherRaceNorHang) {
    // 200 rounds switch among three slideshows of twelve 640x480 pictures while they load. Every
    // twentieth round reloads, stops the loader and deletes the first picture, but only where more
    // than one picture remains.
    for (const char* name : {"A", "B", "C"})
        AddSlideshow(name, 12, 640, 480);
    Show();
    for (int round = 0; round < 200; ++round) {
        Tree().SelectSlideshow(round % 3);
        Commands().SelectSlideshow(round % 3);
        if (round % 20 == 19 && project.Slideshow(round % 3).PictureCount() > 1) {
            Commands().ReloadView();
            Thumbs().StopLoading();
            SelectThumbnails({0});
            Commands().DeletePictures();
        }
        QCoreApplication::processEvents();
    }
    WaitForLoader();
    // Once the loader settles, the list holds exactly the current slideshow's pictures.
    EXPECT_EQ(Thumbs().count(), project.Slideshow(project.currentSlideshow).PictureCount());
}

}  // namespace

namespace {

TEST_F(EditorPageTest, TheHintPointsAtAddSlideshowAndAnEditedPictureGetsANewThumbnail) {
    AddSlideshow("Edit", 2, 64, 48);
    Show();
    // The hint appears as a tooltip after event processing, hence the wait.
    emit notifications.addSlideshowHintWanted();
    ASSERT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }));
    EXPECT_EQ(QToolTip::text(), "Please add slideshow here!");
    QToolTip::hideText();

    CPictureItem& picture = project.Slideshow(0).Picture(1);
    // The picture's file is overwritten in black, and pictureEdited(1) must rebuild that picture's
    // thumbnail in both the model and the list.
    WritePicture(home, picture.fileName, 64, 48, Qt::black);
    emit notifications.pictureEdited(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return picture.thumbnail.pixelColor(40, 30) == QColor(Qt::black); }));
    EXPECT_EQ(Thumbs().item(1)->icon().pixmap(80, 60).toImage().pixelColor(40, 30), QColor(Qt::black));
}

}  // namespace

#include "ui/shell/MainWindow.h"

namespace {

TEST_F(EditorPageTest, NewStopsTheLoaderBeforeTheSlideshowsGo) {
    MainWindow window(project);
    window.show();
    // The main window's page 0 is taken as the editor page, as the static_cast assumes.
    auto* editor = static_cast<EditorPage*>(window.Page(0));
    AddSlideshow("Busy", 40, 1600, 1200);
    editor->PageShown();
    EXPECT_FALSE(editor->Thumbnails()->LoaderIdle());
    // Answers No to the save prompt, so New goes on without saving.
    prompter.answers.push_back(PromptAnswer::No);  // do not save
    // New must stop the busy loader before the slideshows are removed, leaving an empty list and
    // no slideshows.
    window.Flows().New();
    EXPECT_TRUE(editor->Thumbnails()->LoaderIdle());
    EXPECT_EQ(editor->Thumbnails()->count(), 0);
    EXPECT_EQ(project.SlideshowCount(), 0);
}

}  // namespace

#include <QScrollBar>

namespace {

TEST_F(EditorPageTest, DraggingNearAnEdgeScrollsThatWayAndStopsOutsideTheBands) {
    // Eighty small pictures overflow the view, so the scroll bar has a range to move through.
    AddSlideshow("Long", 80, 32, 24);
    Show();
    QScrollBar* bar = Thumbs().verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    QMimeData data;
    data.setData(ThumbnailDragData::kMimeType, ThumbnailDragData::Encode({0}));
    const auto dragTo = [&](int y) {
        const QPoint at(40, y);
        QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Thumbs().viewport(), &enter);
        QDragMoveEvent move(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Thumbs().viewport(), &move);
    };
    // A drag 3 pixels from the bottom edge scrolls down; a drag in the middle holds; a drag 5
    // pixels from the top scrolls back up.
    dragTo(Thumbs().viewport()->height() - 3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->value() > 0; }));
    dragTo(Thumbs().viewport()->height() / 2);
    // The position is taken after the middle drag, so the upward scroll must move below it.
    const int held = bar->value();
    dragTo(5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->value() < held; }));
    // The leave event ends the drag so auto-scrolling stops.
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(Thumbs().viewport(), &leave);
}

}  // namespace

#include <QUrl>

namespace {

TEST_F(EditorPageTest, FilesFromTheFileManagerJoinTheSlideshowAndFoldersBecomeSlideshows) {
    AddSlideshow("Here", 1);
    Show();
    TempFolder outside;
    std::filesystem::create_directories(outside.Path() / "Holiday");
    WritePicture(outside, "Holiday/sea.png", 40, 30);
    QMimeData data;
    // The URLs are a picture, a file named notes.txt, and a folder. The picture joins the shown
    // slideshow, notes.txt is left out, and the folder becomes a new slideshow named after it.
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(WritePicture(outside, "one.png", 40, 30))),
                  QUrl::fromLocalFile(QString::fromStdString(WritePicture(outside, "notes.txt", 4, 4))),
                  QUrl::fromLocalFile(QString::fromStdString((outside.Path() / "Holiday").string()))});
    const QPoint at(40, 40);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Thumbs().viewport(), &enter);
    // The enter must be accepted so the drop that follows is delivered.
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Thumbs().viewport(), &drop);
    // Importing the folder may finish after the drop event returns, hence the wait for the second
    // slideshow.
    ASSERT_TRUE(QTest::qWaitFor([&] { return project.SlideshowCount() == 2; }));
    EXPECT_EQ(FileNames(0), (std::vector<std::string>{"Here_00.png", "one.png"}));
    EXPECT_EQ(project.Slideshow(1).name, "Holiday");
    EXPECT_EQ(FileNames(1), std::vector<std::string>{"sea.png"});
    EXPECT_EQ(Tree().Root()->childCount(), 2);
}

}  // namespace

namespace {

TEST_F(EditorPageTest, FilesDroppedWithoutASlideshowStartOneAndNonPicturesStartNone) {
    Show();
    TempFolder outside;
    const struct {
        std::vector<std::string> files;
        int slideshows;
    } cases[] = {{{"notes.txt"}, 0}, {{"a.png", "b.png"}, 1}};
    for (const auto& c : cases) {
        QStringList files;
        for (const std::string& name : c.files)
            files << QString::fromStdString(WritePicture(outside, name, 40, 30));
        // Emitting filesDropped directly skips the drag events and tests only the page's handling
        // of the dropped files.
        emit Thumbs().filesDropped(files, {});
        EXPECT_EQ(project.SlideshowCount(), c.slideshows);
        EXPECT_EQ(Tree().Root()->childCount(), c.slideshows);
    }
    EXPECT_EQ(FileNames(0), (std::vector<std::string>{"a.png", "b.png"}));
}

}  // namespace
