#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "UiApplication.h"
#include "model/CProject.h"
#include "model/CSlideshowEditor.h"
#include "model/ProjectFile.h"
#include "model/ProjectStartup.h"
#include "support/RunLogMessages.h"
#include "support/ScopedEnv.h"
#include "support/ScriptedFileChooser.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"
#include "support/TestPictures.h"

// A project started as the application starts it, in a fresh home folder with the build tree's
// data folder, and the scripted prompter and chooser installed.
class UiFixture : public testing::Test {
protected:
    UiFixture() {
        EnsureUiApplication();
        InitProject(project, home.Path().string(), VISTAMO_DATA_BUILD_DIR);
    }

    // The messages of the run log, without their time stamps.
    std::vector<std::string> LogMessages() const { return RunLogMessages(home.Path()); }

    // A project saved in the home folder with one slideshow of one picture, as another session
    // of the application would have left it.
    std::string SavedProject(const std::string& slideshowName, const std::string& fileName = "saved.prg") {
        CProject other{VISTAMO_DATA_BUILD_DIR};
        other.paths = project.paths;
        other.setting.tempPath = project.setting.tempPath;
        other.setting.outputPath = project.setting.outputPath;
        other.paths.projectFile = home / fileName;
        other.AddSlideshow(slideshowName);
        CSlideshowEditor(other, other.Slideshow(0))
            .AddPicture(WritePicture(home, slideshowName + ".png", 64, 48), other.setting);
        EXPECT_TRUE(SaveProject(other, false));
        return other.paths.projectFile;
    }

    TempFolder home;
    ScopedEnv homeEnv{"VISTAMO_HOME", home.Path().string()};
    ScopedEnv dataEnv{"VISTAMO_DATA", VISTAMO_DATA_BUILD_DIR};
    // The desktop's shared thumbnail cache stays inside the test's own folder.
    ScopedEnv cacheEnv{"XDG_CACHE_HOME", (home.Path() / "cache").string()};
    ScriptedPrompter prompter;
    ScriptedFileChooser chooser;
    CProject project{VISTAMO_DATA_BUILD_DIR};
};
