/*
 * Tests how a new project's folders and project file are named inside the home folder.
 * NewProjectFolder takes the highest number after "Project_" among the entries in the folder and
 * adds one. NewProjectFolders also fills the working, temp and output paths and creates those
 * folders. NewProjectFile picks the first free "projectN.prg" in appPath.
 */
#include <gtest/gtest.h>

#include "model/CProject.h"
#include "model/ProjectFolders.h"
#include "support/TempFolder.h"

TEST(ProjectFolders, NextFolderIsOnePastTheHighestNumber) {
    TempFolder home;
    EXPECT_EQ(NewProjectFolder(home.Path().string()), home / "Project_1");
    for (const char* name : {"Project_1", "Project_7", "Project_x"})
        std::filesystem::create_directory(home.Path() / name);
    // With Project_1, Project_3 and Project_7 present, the answer is Project_8; Project_x and
    // Other_99 add no number.
    home.Write("Project_3", "a file counts too");
    home.Write("Other_99", "");
    EXPECT_EQ(NewProjectFolder(home.Path().string()), home / "Project_8");
    // Only the leading digits are read, so "Project_12.bak" counts as 12 and the next folder is
    // Project_13.
    home.Write("Project_12.bak", "");
    EXPECT_EQ(NewProjectFolder(home.Path().string()), home / "Project_13");
}

TEST(ProjectFolders, NewProjectGetsItsFoldersAndAFreeFileName) {
    TempFolder home;
    CProject project("/data");
    project.paths.appPath = home.Path().string();
    std::filesystem::create_directory(home.Path() / "Project_4");
    NewProjectFolders(project);
    EXPECT_EQ(project.paths.workingPath, home / "Project_5");
    EXPECT_EQ(project.setting.tempPath, home / "Project_5/temp");
    EXPECT_EQ(project.setting.outputPath, home / "Project_5/Output");
    EXPECT_TRUE(std::filesystem::is_directory(project.setting.tempPath));
    EXPECT_TRUE(std::filesystem::is_directory(project.setting.outputPath));

    // Project files are numbered on their own from zero: project0 and project1 are taken, so
    // project2.prg is next.
    home.Write("project0.prg", "");
    home.Write("project1.prg", "");
    NewProjectFile(project);
    EXPECT_EQ(project.paths.projectFile, home / "project2.prg");
}
