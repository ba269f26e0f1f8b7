/*
 * Tests ProjectTree, a tree widget that shows the project as a root node with one child node per
 * slideshow. The checks cover the text and role data on each node, selection indices, mouse
 * clicks, the reorder and delete commands of the context menus, and renaming in place. Each test
 * fills the fixture's project through the AddSlideshow helper, then calls Rebuild so the nodes
 * reflect the project before anything is inspected. Menu commands are found by their commandId
 * property and triggered directly, so no menu is ever shown. The constructor's third argument
 * decides whether the root has a menu at all.
 */
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include "UiFixture.h"
#include "ui/widgets/Notifications.h"
#include "ui/widgets/ProjectTree.h"

namespace {

class ProjectTreeTest : public UiFixture {
protected:
    // Slideshows with pictures of the given display seconds each.
    void AddSlideshow(const std::string& name, int pictures, int seconds) {
        // AddSlideshow returns 0 on success, and the new slideshow is then the last one.
        ASSERT_EQ(project.AddSlideshow(name), 0);
        CSlideshow& slideshow = project.Slideshow(project.SlideshowCount() - 1);
        CSlideshowEditor editor(project, slideshow);
        std::vector<int> all;
        for (int i = 0; i < pictures; ++i) {
            // Picture files are named after the slideshow and the index, so they never collide
            // across slideshows.
            editor.AddPicture(WritePicture(home, name + std::to_string(i) + ".png", 32, 24), project.setting);
            all.push_back(i);
        }
        // Display seconds are set once for every picture added; with zero pictures the list is
        // empty.
        editor.SetDisplaySeconds(all, seconds);
    }

    // Collects the texts of the root's direct children, which are the slideshow nodes, in tree
    // order.
    std::vector<std::string> NodeTexts() const {
        std::vector<std::string> texts;
        for (int i = 0; i < tree.Root()->childCount(); ++i)
            texts.push_back(tree.Root()->child(i)->text(0).toStdString());
        return texts;
    }

    Notifications notifications;
    // Declared after notifications, so it is built after the object it is given.
    ProjectTree tree{project, notifications, true};
};

TEST_F(ProjectTreeTest, NodesCarryTheirCardsAndData) {
    AddSlideshow("Short", 3, 25);
    AddSlideshow("Empty", 0, 3);
    tree.Rebuild();
    QTreeWidgetItem* root = tree.Root();
    EXPECT_EQ(root->text(0), "VideoDisc");
    EXPECT_EQ(root->data(0, ProjectTree::CardTitleRole).toString(), "DVD disk");
    // The root card counts slideshows and agrees with CountRole.
    EXPECT_EQ(root->data(0, ProjectTree::CardTextRole).toString(), "Slideshow: 2");
    EXPECT_EQ(root->data(0, ProjectTree::CountRole).toInt(), 2);
    EXPECT_TRUE(root->isExpanded());
    // The expected duration comes from the model's own Seconds, so the test does not predict how
    // three 25-second pictures add up.
    const int seconds = int(project.Slideshow(0).Seconds());
    const struct {
        int index;
        const char* name;
        int count;
        QString card;
    } nodes[] = {
        {0, "Short", 3, "Image: 3\nDuration: " + ProjectTree::DurationText(seconds)},
        {1, "Empty", 0, "Image: 0\nDuration: 00:00:00"},
    };
    for (const auto& n : nodes) {
        QTreeWidgetItem* node = tree.SlideshowNode(n.index);
        EXPECT_EQ(node->text(0), n.name);
        EXPECT_EQ(node->data(0, ProjectTree::KindRole).toInt(), ProjectTree::NODE_SLIDESHOW);
        EXPECT_EQ(node->data(0, ProjectTree::CountRole).toInt(), n.count);
        EXPECT_EQ(node->data(0, ProjectTree::CardTitleRole).toString(), "Slideshow Info");
        EXPECT_EQ(node->data(0, ProjectTree::CardTextRole).toString(), n.card);
    }
    // DurationText gives hh:mm:ss. For example, 75 s is 0 h 1 min 15 s, and 3725 s is 1 h 2 min 5
    // s.
    EXPECT_EQ(ProjectTree::DurationText(75), "00:01:15");
    EXPECT_EQ(ProjectTree::DurationText(3725), "01:02:05");
}

TEST_F(ProjectTreeTest, SelectedIndexCountsTheRootAsZeroAndNothingAsMinusOne) {
    AddSlideshow("A", 1, 3);
    AddSlideshow("B", 1, 3);
    tree.Rebuild();
    // Nothing is selected after Rebuild, which gives -1; the root then gives 0 and slideshow 1
    // gives 1.
    EXPECT_EQ(tree.SelectedIndex(), -1);
    tree.setCurrentItem(tree.Root());
    EXPECT_EQ(tree.SelectedIndex(), 0);
    tree.SelectSlideshow(1);
    EXPECT_EQ(tree.SelectedIndex(), 1);
}

TEST_F(ProjectTreeTest, ClickingANodeChoosesItsIndex) {
    AddSlideshow("A", 1, 3);
    AddSlideshow("B", 1, 3);
    tree.Rebuild();
    // The tree must be shown so that visualItemRect gives points that can be clicked.
    tree.show();
    QSignalSpy chosen(&tree, &ProjectTree::slideshowChosen);
    for (QTreeWidgetItem* node : {tree.SlideshowNode(1), tree.Root(), tree.SlideshowNode(0)})
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(node).center());
    ASSERT_EQ(chosen.size(), 3);
    EXPECT_EQ(chosen[0][0].toInt(), 1);
    // Clicking the root and clicking the first slideshow both emit 0, so the signal alone does not
    // tell them apart.
    EXPECT_EQ(chosen[1][0].toInt(), 0);
    EXPECT_EQ(chosen[2][0].toInt(), 0);
    EXPECT_EQ(tree.SelectedIndex(), 0);
}

TEST_F(ProjectTreeTest, MovingUpAndDownReordersProjectAndNodesKeepingTheSelection) {
    const struct {
        int selected;
        int command;
        std::vector<std::string> order;
        int selectedAfter;
    } cases[] = {
        {2, ProjectTree::ID_MOVE_UP, {"A", "C", "B"}, 1},
        {0, ProjectTree::ID_MOVE_UP, {"A", "B", "C"}, 0},
        {0, ProjectTree::ID_MOVE_DOWN, {"B", "A", "C"}, 1},
        {2, ProjectTree::ID_MOVE_DOWN, {"A", "B", "C"}, 2},
    };
    // Every case rebuilds A, B, C from scratch. Moving the first up or the last down leaves both
    // the order and the selection unchanged.
    for (const auto& c : cases) {
        project.RemoveAllSlideshows();
        for (const char* name : {"A", "B", "C"})
            AddSlideshow(name, 1, 3);
        tree.Rebuild();
        tree.SelectSlideshow(c.selected);
        // The command is matched by its commandId property and triggered without opening the menu.
        for (QAction* action : tree.SlideshowMenu()->actions())
            if (action->property("commandId").toInt() == c.command)
                action->trigger();
        // The node order and the project's own list must agree.
        EXPECT_EQ(NodeTexts(), c.order);
        std::vector<std::string> names;
        for (const auto& slideshow : project.slideshows)
            names.push_back(slideshow->name);
        EXPECT_EQ(names, c.order);
        EXPECT_EQ(tree.SelectedIndex(), c.selectedAfter);
    }
}

TEST_F(ProjectTreeTest, RenamingKeepsFifteenCharactersAndRefusesANameInUse) {
    AddSlideshow("Trip", 1, 3);
    AddSlideshow("Home", 1, 3);
    tree.Rebuild();
    tree.show();
    tree.SelectSlideshow(0);
    // EditName opens an inline editor, which is found by its object name.
    tree.EditName();
    auto* edit = tree.findChild<QLineEdit*>("SlideshowNameEdit");
    ASSERT_NE(edit, nullptr);
    // The length limit applies to typing; the setText calls below bypass the editor, and the tree
    // still keeps only 15 characters.
    EXPECT_EQ(edit->maxLength(), 15);

    // Cases run in order, each starting from the name the last one kept. A 20-character name is
    // cut to 15, while a name another slideshow uses and an empty name are both refused.
    const struct {
        QString typed;
        std::string kept;
    } cases[] = {
        {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNO"},
        {"Home", "ABCDEFGHIJKLMNO"},
        {"", "ABCDEFGHIJKLMNO"},
        {"Summer", "Summer"},
    };
    for (const auto& c : cases) {
        // Changing the node's text is what the tree reacts to, and afterwards the model name and
        // the node text must both show the kept value.
        tree.SlideshowNode(0)->setText(0, c.typed);
        EXPECT_EQ(project.Slideshow(0).name, c.kept);
        EXPECT_EQ(tree.SlideshowNode(0)->text(0).toStdString(), c.kept);
    }
}

TEST_F(ProjectTreeTest, MenusSendTheirNotifications) {
    AddSlideshow("A", 1, 3);
    tree.Rebuild();
    QSignalSpy add(&tree, &ProjectTree::addSlideshowWanted);
    QSignalSpy all(&tree, &ProjectTree::deleteAllWanted);
    QSignalSpy del(&tree, &ProjectTree::deleteSlideshowWanted);
    QSignalSpy save(&notifications, &Notifications::saveProjectWanted);
    QSignalSpy load(&notifications, &Notifications::openProjectWanted);
    // Each menu lists its command ids with the spy that should fire. Save and load go through the
    // shared Notifications, and the rest go through the tree's own signals.
    const std::pair<QMenu*, std::vector<std::pair<int, QSignalSpy*>>> menus[] = {
        {tree.RootMenu(),
         {{ProjectTree::ID_SAVE_PROJECT, &save},
          {ProjectTree::ID_LOAD_PROJECT, &load},
          {ProjectTree::ID_ADD_SLIDESHOW, &add},
          {ProjectTree::ID_DELETE_ALL, &all}}},
        {tree.SlideshowMenu(), {{ProjectTree::ID_DELETE, &del}}},
    };
    // Spies are never reset, so if a command also fired another command's signal, that signal
    // would later count 2 and fail.
    for (const auto& [menu, items] : menus)
        for (const auto& [id, spy] : items) {
            for (QAction* action : menu->actions())
                if (action->property("commandId").toInt() == id)
                    action->trigger();
            EXPECT_EQ(spy->count(), 1) << id;
        }
    // With false as the third argument, the tree builds no root menu.
    ProjectTree plain(project, notifications, false);
    EXPECT_EQ(plain.RootMenu(), nullptr);
}

}  // namespace
