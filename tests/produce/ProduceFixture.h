/*
 * Gives produce tests a project whose working folder lies in a fresh temporary home folder.
 * VISTAMO_HOME points there, so the run log is written inside it, and VISTAMO_DATA points at the
 * build tree's data. The constructor creates the temporary folder under the working folder,
 * selects PAL and adds one slideshow, reached through Show.
 */
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "model/CProject.h"
#include "model/TvSystem.h"
#include "support/RunLogMessages.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

// A project in a fresh home folder, with the converter module of the build tree.
class ProduceFixture : public testing::Test {
protected:
    ProduceFixture() {
        project.paths.workingPath = home / "Project_1";
        project.setting.tempPath = project.paths.workingPath + "/temp";
        project.setting.tvSystem = TV_PAL;
        std::filesystem::create_directories(project.setting.tempPath);
        project.AddSlideshow("Holiday");
    }

    CSlideshow& Show() { return project.Slideshow(0); }

    // Uses 25 frames per second, as in PAL, so 10 seconds set 250 total frames.
    void SetRunningSeconds(int seconds) { project.totalFrames = seconds * 25; }

    // The messages of the run log, without their time stamps.
    std::vector<std::string> LogMessages() const { return RunLogMessages(home.Path()); }

    static std::string Contents(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    // Members are built in order, so the home folder exists before the environment names it and
    // before the project is made.
    TempFolder home;
    ScopedEnv homeEnv{"VISTAMO_HOME", home.Path().string()};
    ScopedEnv dataEnv{"VISTAMO_DATA", VISTAMO_DATA_BUILD_DIR};
    TempFolder music;
    CProject project{VISTAMO_DATA_BUILD_DIR};
};
