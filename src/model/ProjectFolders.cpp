/*
 * Chooses and creates the folders and the file name of a new project. NewProjectFolder picks the
 * next Project_<n> under a base folder, and NewProjectFolders creates it with temp and Output
 * inside. NewProjectFile takes the first projectN.prg name in the application folder that does not
 * exist yet.
 */
#include "model/ProjectFolders.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <string_view>

#include "model/CProject.h"
#include "model/XmlNumber.h"

namespace fs = std::filesystem;

std::string NewProjectFolder(const std::string& base) {
    constexpr std::string_view kPrefix = "Project_";
    long long best = 0;
    std::error_code error;
    // An unreadable base yields no entries, so the result is then Project_1.
    for (const auto& entry : fs::directory_iterator(base, error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(kPrefix))
            best = std::max<long long>(best, XmlNumber(std::string_view(name).substr(kPrefix.size())));
    }
    // Capped at INT_MAX, so the number cannot grow past it.
    return base + "/Project_" + std::to_string(std::min<long long>(best + 1, INT_MAX));
}

void NewProjectFolders(CProject& project) {
    project.paths.workingPath = NewProjectFolder(project.paths.appPath);
    project.setting.tempPath = project.paths.workingPath + "/temp";
    project.setting.outputPath = project.paths.workingPath + "/Output";
    std::error_code ignored;
    // Failures are ignored; the paths are set whether or not the folders could be made.
    for (const std::string& folder : {project.paths.workingPath, project.setting.tempPath, project.setting.outputPath})
        fs::create_directories(folder, ignored);
}

void NewProjectFile(CProject& project) {
    for (int n = 0;; ++n) {
        std::string path = project.paths.appPath + "/project" + std::to_string(n) + ".prg";
        std::error_code error;
        // An existence check that fails reports false, so that name is taken as free.
        if (!fs::exists(path, error)) {
            project.paths.projectFile = std::move(path);
            return;
        }
    }
}
