/*
 * Tests InitProject against a home folder and a data folder. It picks the next Project_ folder and
 * project file and points the default music and image at the data folder. On a first start it
 * writes the preferences file and reads the profile groups. It sets the TV system from the current
 * profile's frame rate, so "25" turns an NTSC project into PAL. A second start counts one more run
 * and takes the next folder.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "model/CProject.h"
#include "model/ProfileFiles.h"
#include "model/ProjectStartup.h"
#include "model/TvSystem.h"
#include "support/TempFolder.h"

using namespace ProfileFiles;

TEST(ProjectStartup, LaysOutTheFoldersReadsThePreferencesAndTakesTheProfilesFrameRate) {
    TempFolder home, data;
    for (const char* name : {"Project_1", "Project_7", "Project_x"})
        std::filesystem::create_directory(home.Path() / name);
    home.Write("project0.prg", "");
    home.Write("project1.prg", "");
    // One group, "phone", holding one profile whose frame rate is 25.
    data.Write("profile/avoutput/profile_group.xml", GroupXml(1, {"phone"}));
    data.Write("profile/avoutput/phone/a.xml", ProfileXml(0, "Phone", "25"));

    CProject project(data.Path().string());
    project.setting.tvSystem = TV_NTSC;
    InitProject(project, home.Path().string(), data.Path().string());

    const CAppPaths& paths = project.paths;
    EXPECT_EQ(paths.workingPath, home / "Project_8");
    EXPECT_EQ(project.setting.tempPath, home / "Project_8/temp");
    EXPECT_EQ(project.setting.outputPath, home / "Project_8/Output");
    EXPECT_TRUE(std::filesystem::is_directory(project.setting.tempPath));
    EXPECT_EQ(paths.projectFile, home / "project2.prg");
    EXPECT_EQ(paths.appPath, home.Path().string());
    EXPECT_EQ(paths.defaultMusicFile, data / "menu_pic/default.mp3");
    EXPECT_EQ(paths.defaultImage, data / "res/defaultImage.bmp");
    EXPECT_TRUE(std::filesystem::is_regular_file(paths.referenceFile));  // a first start writes the defaults
    EXPECT_EQ(paths.runTimes, 0);
    EXPECT_EQ(project.setting.tvSystem, TV_PAL);
    EXPECT_EQ(project.profiles.GroupCount(), 1);
    // Setting up the project does not mark it modified.
    EXPECT_EQ(project.modified, 0);

    CProject next(data.Path().string());
    // Project_8 now exists from the first start, so Project_9 is next, and runTimes rises from 0
    // to 1.
    InitProject(next, home.Path().string(), data.Path().string());
    EXPECT_EQ(next.paths.runTimes, 1);
    EXPECT_EQ(next.paths.workingPath, home / "Project_9");
}
