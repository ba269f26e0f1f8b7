/*
 * Checks how AppFolders picks its folders from the environment. The home folder comes from
 * VISTAMO_HOME, else XDG_DATA_HOME plus vistamo, else HOME plus .local/share/vistamo, and the call
 * creates it. The data folder is share/vistamo beside the program folder unless VISTAMO_DATA names
 * one.
 */
#include <gtest/gtest.h>

#include "platform/AppFolders.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"


TEST(AppFolders, HomeFolderFollowsTheEnvironmentAndIsCreated) {
    TempFolder temp;
    {
        ScopedEnv home("VISTAMO_HOME", temp / "home");
        EXPECT_EQ(AppFolders::HomeFolder(), temp.Path() / "home");
        EXPECT_TRUE(std::filesystem::is_directory(temp.Path() / "home"));
    }
    {
        // An empty value counts as unset, so the next variable in the chain decides.
        ScopedEnv home("VISTAMO_HOME", "");
        ScopedEnv xdg("XDG_DATA_HOME", temp / "xdg");
        EXPECT_EQ(AppFolders::HomeFolder(), temp.Path() / "xdg" / "vistamo");
    }
    {
        ScopedEnv home("VISTAMO_HOME", "");
        ScopedEnv xdg("XDG_DATA_HOME", "");
        ScopedEnv user("HOME", temp / "user");
        EXPECT_EQ(AppFolders::HomeFolder(), temp.Path() / "user" / ".local" / "share" / "vistamo");
    }
}

TEST(AppFolders, DataFolderIsBesideTheProgramUnlessOverridden) {
    const auto program = AppFolders::ProgramFolder();
    EXPECT_TRUE(std::filesystem::exists(program / "platform_tests"));
    {
        ScopedEnv data("VISTAMO_DATA", "");
        EXPECT_EQ(AppFolders::DataFolder(), (program.parent_path() / "share" / "vistamo").lexically_normal());
    }
    ScopedEnv data("VISTAMO_DATA", "/opt/data");
    EXPECT_EQ(AppFolders::DataFolder(), "/opt/data");
}
