/*
 * Tests that SaveProject, which writes through AtomicFile, fails without side effects. A failed or
 * refused save leaves the earlier file byte for byte, adds no other file to its folder, keeps the
 * project marked modified and shows no prompt. SavedOnce saves a one-slideshow project, records
 * that file, then adds a second slideshow so the next save has changes to write.
 * AtomicFile::FailWritesAfter makes writes fail after a given number of bytes; -1 turns the
 * failure off.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "model/CProject.h"
#include "model/ProjectFile.h"
#include "platform/AtomicFile.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"

namespace {

std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Names are sorted because directory_iterator gives no fixed order; ExpectUntouched uses the
// listing to see that no leftover file remains.
std::vector<std::string> Listing(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A project saved once into its own folder, then changed.
struct SavedOnce {
    TempFolder folder;
    std::filesystem::path projects = folder.Path() / "projects";
    ScriptedPrompter prompter;
    CProject project{"/data"};
    std::string previous;

    SavedOnce() {
        std::filesystem::create_directory(projects);
        project.paths.projectFile = (projects / "project0.prg").string();
        project.paths.workingPath = folder / "Project_1";
        project.AddSlideshow("First");
        EXPECT_TRUE(SaveProject(project, false));
        previous = Contents(project.paths.projectFile);
        project.AddSlideshow("Second");
    }
    // Turns off the write failure and restores write access before the TempFolder member is
    // destroyed, so a failing test cannot break later saves or leave a folder that cannot be
    // removed.
    ~SavedOnce() {
        AtomicFile::FailWritesAfter(-1);
        std::filesystem::permissions(projects, std::filesystem::perms::owner_all);
    }

    // The save failed without a word and left everything as it was.
    void ExpectUntouched() {
        EXPECT_EQ(Contents(project.paths.projectFile), previous);
        EXPECT_EQ(Listing(projects), std::vector<std::string>{"project0.prg"});
        EXPECT_EQ(project.modified, 1);
        EXPECT_TRUE(prompter.asked.empty());
    }
};

}  // namespace

TEST(ProjectFileSave, UnmodifiedProjectWritesNothing) {
    SavedOnce saved;
    saved.project.modified = 0;
    EXPECT_FALSE(SaveProject(saved.project, true));
    EXPECT_EQ(Contents(saved.project.paths.projectFile), saved.previous);
    EXPECT_TRUE(saved.prompter.asked.empty());

    // With modified at 0, not even a path that has no file yet gets created.
    saved.project.paths.projectFile = saved.projects / "project1.prg";
    EXPECT_FALSE(SaveProject(saved.project, true));
    EXPECT_FALSE(std::filesystem::exists(saved.project.paths.projectFile));
}

TEST(ProjectFileSave, FailedWriteLeavesThePreviousFile) {
    // A full disk or a write error at the start, in the middle and on the very last byte.
    for (const long long written : {0LL, 100LL, -2LL}) {
        SCOPED_TRACE(written);
        SavedOnce saved;
        const long long size = static_cast<long long>(ProjectFileText(saved.project).size());
        // A negative value counts back from the end: with -2 the write fails after size - 1 bytes,
        // that is, on the last byte.
        AtomicFile::FailWritesAfter(written < 0 ? size + written + 1 : written);
        EXPECT_FALSE(SaveProject(saved.project, true));
        saved.ExpectUntouched();

        // After the failure, the same project saves normally, the file matches ProjectFileText and
        // modified is cleared.
        AtomicFile::FailWritesAfter(-1);
        EXPECT_TRUE(SaveProject(saved.project, false));
        EXPECT_EQ(Contents(saved.project.paths.projectFile), ProjectFileText(saved.project));
        EXPECT_EQ(saved.project.modified, 0);
    }
}

TEST(ProjectFileSave, ReadOnlyFolderLeavesThePreviousFile) {
    // Root ignores folder permissions, so the failure cannot be caused that way.
    if (geteuid() == 0)
        GTEST_SKIP() << "a read-only folder does not stop root";
    SavedOnce saved;
    using std::filesystem::perms;
    // Read and search access only, so the file can neither be replaced nor get a new file beside
    // it.
    std::filesystem::permissions(saved.projects, perms::owner_read | perms::owner_exec);
    EXPECT_FALSE(SaveProject(saved.project, true));
    saved.ExpectUntouched();
}

TEST(ProjectFileSave, MissingFolderGivesFalse) {
    SavedOnce saved;
    // A parent folder that does not exist fails as quietly as the other cases and keeps the
    // project modified.
    saved.project.paths.projectFile = saved.folder / "no such folder/project.prg";
    EXPECT_FALSE(SaveProject(saved.project, true));
    EXPECT_EQ(saved.project.modified, 1);
    EXPECT_TRUE(saved.prompter.asked.empty());
}
