/*
 * Tests that AtomicFile::Write replaces a file's contents whole or not at all. Permissions survive
 * and no temporary entry stays in the folder. A write made to fail midway by the FailWritesAfter
 * hook leaves the old text in place.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "platform/AtomicFile.h"
#include "support/TempFolder.h"

namespace {

std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Counts every entry in the folder, so a temporary file left beside the target would raise it
// above one.
std::size_t EntryCount(const std::filesystem::path& folder) {
    return std::distance(std::filesystem::directory_iterator(folder), {});
}

}  // namespace

TEST(AtomicFile, ReplacesTheContentsAndKeepsThePermissions) {
    TempFolder folder;
    const std::string path = folder.Write("project0.prg", "old");
    ::chmod(path.c_str(), 0600);
    ASSERT_TRUE(AtomicFile::Write(path, "new contents"));
    EXPECT_EQ(Contents(path), "new contents");
    struct stat status {};
    ::stat(path.c_str(), &status);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_EQ(EntryCount(folder.Path()), 1u);  // no temporary file left behind
}

TEST(AtomicFile, AFailedWriteLeavesTheOldFile) {
    TempFolder folder;
    const std::string path = folder.Write("project0.prg", "the only copy");
    AtomicFile::FailWritesAfter(4);
    EXPECT_FALSE(AtomicFile::Write(path, "a much longer new project text"));
    // -1 turns the failure hook off again so later writes succeed normally.
    AtomicFile::FailWritesAfter(-1);
    EXPECT_EQ(Contents(path), "the only copy");
    EXPECT_EQ(EntryCount(folder.Path()), 1u);

    EXPECT_FALSE(AtomicFile::Write(folder / "missing/folder/file", "x"));
}
