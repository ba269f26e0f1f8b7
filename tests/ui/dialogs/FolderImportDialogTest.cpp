/*
 * Checks the folder-import dialog against a temporary tree of folders. Subfolders appear in the
 * tree only once their parent is expanded. Checking a folder also checks its loaded subfolders.
 * CheckedFolders lists each folder after its subfolders, and ClearAll empties the list.
 */
#include <QTreeWidget>

#include <filesystem>

#include "UiFixture.h"
#include "ui/dialogs/FolderImportDialog.h"

namespace {

class FolderImportDialogTest : public UiFixture {
protected:
    // Before each test, creates Pics/Trip/Day1, Pics/Trip/Day2, Pics/Home and Other under the
    // temporary root; create_directories also makes the Pics and Pics/Trip parents on the way.
    FolderImportDialogTest() {
        for (const char* folder : {"Pics/Trip/Day1", "Pics/Trip/Day2", "Pics/Home", "Other"})
            std::filesystem::create_directories(root.Path() / folder);
    }

    // Turns a relative name into the absolute path under the temporary root, e.g. "Pics/Trip"
    // becomes root/Pics/Trip, which is the form NodeOf and CheckedFolders compare against.
    QString Path(const std::string& relative) const { return QString::fromStdString((root.Path() / relative).string()); }

    TempFolder root;
};

TEST_F(FolderImportDialogTest, CheckingAFolderChecksItsLoadedSubfoldersAndOkListsThemFirst) {
    FolderImportDialog dialog(nullptr, {Path("Pics"), Path("Other")});
    EXPECT_EQ(dialog.windowTitle(), "Import photos from folder");
    QTreeWidgetItem* desktop = dialog.Tree()->topLevelItem(0);
    EXPECT_FALSE(desktop->flags() & Qt::ItemIsUserCheckable);
    QTreeWidgetItem* pics = dialog.NodeOf(Path("Pics"));
    ASSERT_NE(pics, nullptr);
    EXPECT_EQ(dialog.NodeOf(Path("Pics/Trip")), nullptr);  // not read before it is expanded
    // Expanding Pics loads Trip, and expanding Trip loads Day1 and Day2, so the check below can
    // reach every level.
    pics->setExpanded(true);
    dialog.NodeOf(Path("Pics/Trip"))->setExpanded(true);
    ASSERT_NE(dialog.NodeOf(Path("Pics/Trip/Day2")), nullptr);

    pics->setCheckState(0, Qt::Checked);
    // Each folder comes after its own subfolders, and siblings come in name order: Home before
    // Trip's subtree, Day1 and Day2 before Trip, and Pics last.
    const std::vector<std::string> expected = {
        Path("Pics/Home").toStdString(),      Path("Pics/Trip/Day1").toStdString(),
        Path("Pics/Trip/Day2").toStdString(), Path("Pics/Trip").toStdString(),
        Path("Pics").toStdString(),
    };
    EXPECT_EQ(dialog.CheckedFolders(), expected);

    // Unchecking Trip also clears Day1 and Day2, leaving only Home and Pics checked.
    dialog.NodeOf(Path("Pics/Trip"))->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(dialog.CheckedFolders(), (std::vector<std::string>{Path("Pics/Home").toStdString(), Path("Pics").toStdString()}));
    dialog.NodeOf(Path("Other"))->setCheckState(0, Qt::Checked);
    // ClearAll removes the check on Other as well as the checks left under Pics.
    dialog.ClearAll();
    EXPECT_TRUE(dialog.CheckedFolders().empty());
}

}  // namespace
