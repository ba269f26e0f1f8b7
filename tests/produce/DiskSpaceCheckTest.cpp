/*
 * Tests DiskSpaceCheck against a fake drive lookup and against the real file system. The drives of
 * the output folder and of the temporary folder each need the estimate in free megabytes, and a
 * drive holding both needs twice that. Each failure shows exactly one message through the
 * prompter. Real paths not yet made resolve to the drive of the folder they would be made in.
 */
#include <gtest/gtest.h>

#include <map>

#include "produce/DiskSpaceCheck.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"

namespace {

constexpr std::uint64_t MB = 1'048'576;

// Folders "/c/…" and "/d/…" on two drives with the given free megabytes.
DiskSpaceCheck TwoDrives(std::uint64_t freeC, std::uint64_t freeD) {
    // Paths starting with /c are on device 1 and all others on device 2 at /d. The extra half
    // megabyte shows that only whole megabytes count: 300 and a half passes an estimate of 300,
    // and 299 and a half fails.
    return DiskSpaceCheck([=](const std::string& path) -> std::optional<DriveInfo> {
        const bool onC = path.rfind("/c", 0) == 0;
        // part megabytes do not count
        return DriveInfo{onC ? 1u : 2u, onC ? "/c" : "/d", 1000 * MB, (onC ? freeC : freeD) * MB + MB / 2};
    });
}

}  // namespace

TEST(DiskSpaceCheck, NeedsTheEstimateOnEachDriveOrTwiceOnAShared) {
    struct Case {
        const char* output;
        std::uint64_t freeC, freeD;
        float estimate;
        const char* message;  // nullptr: passes
    };
    const Case cases[] = {
        {"/d/Videos", 300, 300, 300, nullptr},
        {"/d/Videos", 300, 299, 300, " No enough space, please change a driver, you need 300M disk space"},
        {"/d/Videos", 299, 300, 300,
         "/c driver need more then 300M free space. Please free no use file and then try again!"},
        {"/c/Videos", 600, 0, 300, nullptr},
        {"/c/Videos", 599, 0, 300,
         " No enough space, please change a driver, you need 600M disk space,\n and /c driver need 600M disk space!"},
    };
    for (const Case& c : cases) {
        ScriptedPrompter prompter;
        // The temporary folder is always on /c, so a /c output folder shares its drive and needs
        // 600 for an estimate of 300.
        EXPECT_EQ(TwoDrives(c.freeC, c.freeD).Check(c.output, "/c/Temp", c.estimate), c.message == nullptr)
            << c.output << " " << c.freeC << " " << c.freeD;
        EXPECT_EQ(prompter.Texts(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    }
}

TEST(DiskSpaceCheck, RealFoldersNotYetMadeAreOnTheirParentsDrive) {
    TempFolder folder;
    const std::optional<DriveInfo> parent = DriveInfo::Of(folder.Path().string());
    const std::optional<DriveInfo> future = DriveInfo::Of(folder / "not/yet/made");
    ASSERT_TRUE(parent && future);
    EXPECT_EQ(parent->device, future->device);
    EXPECT_EQ(parent->mountPoint, future->mountPoint);
    EXPECT_GT(parent->totalBytes, 0u);
    const std::string text = DiskSpaceCheck().FreeSpaceText(folder.Path().string());
    // The text starts with the mount point and a space and ends with the free megabytes followed
    // by M free!.
    EXPECT_EQ(text.rfind(parent->mountPoint + " ", 0), 0u) << text;
    EXPECT_EQ(text.substr(text.size() - 7), "M free!");
}
