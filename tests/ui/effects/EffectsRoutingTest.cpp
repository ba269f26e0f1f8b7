#include <QTabWidget>
#include <QTest>

#include "UiFixture.h"
#include "support/TestSlideshows.h"
#include "model/CSlideshowEditor.h"
#include "ui/editor/EditorPage.h"
#include "ui/editor/ThumbnailListCtrl.h"
#include "ui/effects/EffectsPage.h"
#include "ui/imageline/CImageLine.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/MenuCommands.h"
#include "ui/widgets/ProjectTree.h"

namespace {

using EffectsRoutingTest = UiFixture;

// The effects page as the main window shows it: it shows the current slideshow, and a slideshow
// chosen in its tree is selected in the editor page's tree too (1147).
TEST_F(EffectsRoutingTest, ChosenSlideshowIsSelectedInTheEditorPagesTree) {
    AddGeneratedSlideshows(project, home, {1, 1});  // the second one is current
    MainWindow window(project);
    window.show();
    auto* effects = static_cast<EffectsPage*>(window.Page(PAGE_EFFECTS));
    auto* editor = static_cast<EditorPage*>(window.Page(PAGE_EDITOR));
    window.Tabs()->setCurrentIndex(PAGE_EFFECTS);
    EXPECT_EQ(effects->ImageLine()->Slideshow(), &project.Slideshow(1));

    ProjectTree& tree = *effects->Tree();
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(tree.SlideshowNode(0)).center());
    EXPECT_EQ(project.currentSlideshow, 0);
    EXPECT_EQ(effects->ImageLine()->Slideshow(), &project.Slideshow(0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->Tree()->SelectedIndex() == 0; }));
}

// The editor deletes the slideshow the strip shows while the effects page is hidden: the strip lets
// go of it at once (its next resize, when the page shows, would read the deleted slideshow).
TEST_F(EffectsRoutingTest, SlideshowDeletedElsewhereIsLetGoBeforeThePageShowsAgain) {
    AddGeneratedSlideshows(project, home, {1, 1});  // the second one is current
    MainWindow window(project);
    window.show();
    auto* effects = static_cast<EffectsPage*>(window.Page(PAGE_EFFECTS));
    window.Tabs()->setCurrentIndex(PAGE_EFFECTS);
    ASSERT_EQ(effects->ImageLine()->Slideshow(), &project.Slideshow(1));

    window.Tabs()->setCurrentIndex(PAGE_EDITOR);
    emit window.Notices().picturesAboutToChange();  // as every deleter does first
    project.RemoveSlideshow(1);
    project.currentSlideshow = 0;
    emit window.Notices().slideshowsChanged();
    ASSERT_TRUE(QTest::qWaitFor([&] { return effects->ImageLine()->Slideshow() == &project.Slideshow(0); }));
    window.resize(window.width() + 200, window.height());
    window.Tabs()->setCurrentIndex(PAGE_EFFECTS);
    EXPECT_EQ(effects->ImageLine()->CellCount(), effects->ImageLine()->VisibleCells() + 2);
}

// Deleting pictures in the strip while the editor's loader still reads the slideshow: the loader
// has stopped before the first picture goes.
TEST_F(EffectsRoutingTest, StripDeletesPicturesOnlyAfterTheEditorsLoaderStopped) {
    ASSERT_EQ(project.AddSlideshow("Many"), 0);
    CSlideshowEditor editor(project, project.Slideshow(0));
    for (int i = 0; i < 120; ++i)
        editor.AddPicture(WritePicture(home, "p" + std::to_string(i) + ".png", 640, 480), project.setting);
    MainWindow window(project);
    window.show();
    auto* effects = static_cast<EffectsPage*>(window.Page(PAGE_EFFECTS));
    auto* editorPage = static_cast<EditorPage*>(window.Page(PAGE_EDITOR));
    window.Tabs()->setCurrentIndex(PAGE_EDITOR);
    window.Tabs()->setCurrentIndex(PAGE_EFFECTS);

    bool loaderIdle = false;
    QObject::connect(effects->ImageLine(), &CImageLine::picturesAboutToChange,
                     [&] { loaderIdle = editorPage->Thumbnails()->LoaderIdle(); });
    CImageLine& line = *effects->ImageLine();
    line.setFocus();
    QTest::keyClick(&line, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&line, Qt::Key_Delete);
    EXPECT_TRUE(loaderIdle);
    EXPECT_EQ(project.SlideshowCount(), 0);
}

}  // namespace
