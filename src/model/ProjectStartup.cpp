/*
 * Sets the project's paths from the home and data folders, reads the preferences over them,
 * creates the project folder and its temp folder, chooses the project file name and loads the
 * output profiles.
 */
#include "model/ProjectStartup.h"

#include <filesystem>

#include "model/CProject.h"
#include "model/ProjectFolders.h"
#include "model/ReferenceFile.h"
#include "platform/AppFolders.h"

void InitProject(CProject& project, const std::string& homeFolder, const std::string& dataFolder) {
    CAppPaths& paths = project.paths;
    // Zero here; ReadPreferences replaces it with the stored count plus one when the file holds
    // one.
    paths.runTimes = 0;
    paths.workingPath = NewProjectFolder(homeFolder);
    paths.appPath = homeFolder;
    paths.referenceFile = homeFolder + "/referenceFile.xml";
    paths.defaultMusicFile = dataFolder + "/menu_pic/default.mp3";
    paths.silentAudioFile = dataFolder + "/menu_pic/silent.mp2";
    paths.defaultImage = dataFolder + "/res/defaultImage.bmp";
    paths.logFile = homeFolder + "/log.txt";
    paths.imageSearchPath = AppFolders::PicturesFolder().string();
    project.setting.tempPath = paths.workingPath + "/temp";
    project.setting.outputPath = paths.workingPath + "/Output";

    // Must follow the defaults above, which the preferences may overwrite, and precede
    // ApplyFrameRate, which uses the tvSystem read here.
    ReadReferenceFile(project);

    // Creation errors are ignored, and the Output folder is not created here.
    std::error_code ignored;
    std::filesystem::create_directories(paths.workingPath, ignored);
    std::filesystem::create_directories(project.setting.tempPath, ignored);
    NewProjectFile(project);

    project.profiles.Load(dataFolder);
    project.profiles.ApplyFrameRate(project.setting.tvSystem);
    project.ApplySettingToAllPictures();
    // Cleared last, so a project that has only been initialised does not count as changed.
    project.modified = 0;
}
