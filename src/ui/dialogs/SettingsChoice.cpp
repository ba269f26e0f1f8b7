/*
 * Copies a project's settings into a SettingsChoice and writes an edited one back. Save sets the
 * working, output and temporary folders, moving the temporary folder's contents when its path
 * changes. It then applies the aspect ratio and picture defaults and gives the display time to
 * every picture, rolling back a longer time that makes the project oversize. Last, it notifies the
 * pages and writes the reference file.
 */
#include "ui/dialogs/SettingsChoice.h"

#include <filesystem>

#include "model/CProject.h"
#include "model/CSlideshowEditor.h"
#include "model/ReferenceFile.h"
#include "ui/widgets/Notifications.h"

namespace fs = std::filesystem;

SettingsChoice SettingsChoice::FromProject(const CProject& project) {
    // The project's integer flags become bools, with any nonzero value counting as true.
    SettingsChoice choice;
    choice.workingFolder = project.paths.workingPath;
    choice.aspectRatio = project.paths.aspectRatio;
    choice.loopAudio = project.paths.loopAudio != 0;
    choice.randomTransition = project.paths.randomTransition != 0;
    choice.randomImageEffect = project.paths.randomImageEffect != 0;
    choice.displaySeconds = project.setting.effect.displaySeconds;
    choice.transitionSeconds = project.setting.effect.transitionSeconds;
    return choice;
}

void SettingsChoice::MoveTempFolder(CProject& project, const std::string& newTemp) {
    const fs::path oldTemp = project.setting.tempPath;
    std::error_code error;
    fs::create_directories(newTemp, error);
    // Errors go into error codes instead of exceptions. An entry whose rename and copy both fail
    // stays in the old folder, and a failed iteration ends the loop.
    for (fs::directory_iterator it(oldTemp, error), end; !error && it != end; it.increment(error)) {
        const fs::path target = fs::path(newTemp) / it->path().filename();
        std::error_code moveError;
        fs::rename(it->path(), target, moveError);
        if (moveError) {  // another file system: copy, then remove
            fs::copy(it->path(), target, fs::copy_options::recursive | fs::copy_options::overwrite_existing,
                     moveError);
            if (!moveError)
                fs::remove_all(it->path(), moveError);
        }
    }
    // Removing a folder that still holds entries fails, but the new path is recorded and passed to
    // every slideshow either way.
    fs::remove(oldTemp, error);
    project.setting.tempPath = newTemp;
    for (const auto& slideshow : project.slideshows)
        CSlideshowEditor(project, *slideshow).SetTempFolder(newTemp);
}

int SettingsChoice::Save(CProject& project, Notifications& notifications) const {
    // 1. The working folder, and with it the output and temporary folders.
    const std::string newTemp = workingFolder + "/temp";
    project.paths.workingPath = workingFolder;
    project.setting.outputPath = workingFolder + "/Output";
    // Normalised paths are compared, so "w/./temp" and "w/temp" count as the same and nothing
    // moves.
    if (fs::path(newTemp).lexically_normal() != fs::path(project.setting.tempPath).lexically_normal())
        MoveTempFolder(project, newTemp);

    // 2 and 3. The aspect ratio and the defaults of new pictures.
    if (project.paths.aspectRatio != aspectRatio)
        project.modified = 1;
    project.paths.aspectRatio = aspectRatio;
    project.paths.randomImageEffect = randomImageEffect ? 1 : 0;
    project.paths.randomTransition = randomTransition ? 1 : 0;
    project.paths.loopAudio = loopAudio ? 1 : 0;
    ApplyRandomFlags(project);
    project.setting.effect.transitionSeconds = transitionSeconds;

    // 4. Every picture takes the new defaults; a longer display time must still fit.
    const int previousSeconds = project.setting.effect.displaySeconds;
    project.setting.effect.displaySeconds = displaySeconds;
    project.ApplySettingToAllPictures();
    project.CheckLength();
    // Only a longer time is undone. For example, going from 5 to 8 seconds and becoming oversize
    // restores 5, while a shorter time is kept even if the project stays oversize.
    if (project.IsOversize() && displaySeconds > previousSeconds) {
        project.setting.effect.displaySeconds = previousSeconds;
        project.ApplySettingToAllPictures();
        project.CheckLength();
    }

    // 5. The pages and the preferences.
    emit notifications.slideshowsChanged();
    WriteReferenceFile(project);
    emit notifications.settingsSaved();
    // May be the previous display time rather than the requested one.
    return project.setting.effect.displaySeconds;
}
