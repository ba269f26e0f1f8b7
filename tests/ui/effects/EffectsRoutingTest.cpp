#include <QTabWidget>
#include <QTest>

#include "UiFixture.h"
#include "model/CSlideshowEditor.h"
#include "ui/editor/EditorPage.h"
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
    for (const char* name : {"A", "B"}) {
        ASSERT_EQ(project.AddSlideshow(name), 0);
        CSlideshowEditor(project, project.Slideshow(project.SlideshowCount() - 1))
            .AddPicture(WritePicture(home, std::string(name) + ".png", 32, 24), project.setting);
    }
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

}  // namespace
