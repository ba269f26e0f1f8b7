/*
 * Runs the project commands and their questions through the installed Prompter and FileChooser.
 * Each path that could lose changes passes SaveIfWanted: an unmodified project goes on, Yes saves,
 * and Cancel or a failed save stops. Replacing the project keeps one order: the save question,
 * discarding an unsaved project's folders, aboutToReplaceProject, clearing the slideshows, filling
 * the project anew, clearing `modified`, then projectReplaced. Production is reached only through
 * the productionRunning and stopProduction callbacks that the owner sets.
 */
#include "ui/shell/ProjectFlows.h"

#include <filesystem>

#include "model/CProject.h"
#include "model/ProjectFile.h"
#include "model/ProjectFolders.h"
#include "model/ReferenceFile.h"
#include "model/RunLog.h"
#include "platform/FileChooser.h"
#include "platform/Prompter.h"
#include "ui/widgets/WaitCursor.h"

namespace fs = std::filesystem;

namespace {

const std::vector<FileFilter> kProjectFilter = {{"Project Files (*.prg)", "*.prg"}};

}  // namespace

ProjectFlows::ProjectFlows(CProject& owner, QObject* parent) : QObject(parent), project(owner) {}

bool ProjectFlows::SaveAsked() {
    // A false from SaveProject still counts as saved when the project is no longer modified.
    if (SaveProject(project, true) || !project.modified)
        return true;
    // Writing fails silently below us; a user who asked to save must hear of it, and nothing
    // that would lose the changes may follow.
    Prompter::Current().Notice("Can not save the project to '" + project.paths.projectFile +
                               "'.\nPlease check that its folder exists and can be written.");
    return false;
}

bool ProjectFlows::SaveIfWanted(const char* question) {
    if (!project.modified)
        return true;
    // Any answer but Yes or No, such as Cancel, stops the caller.
    switch (Prompter::Current().Query(question, PromptButtons::YesNoCancel)) {
    case PromptAnswer::Yes:
        return SaveAsked();
    case PromptAnswer::No:
        return true;
    default:
        return false;
    }
}

void ProjectFlows::New() {
    if (!SaveIfWanted("Do you want save this project?"))
        return;
    DiscardUnsavedFolders();
    emit aboutToReplaceProject();
    project.RemoveAllSlideshows();
    NewProjectFolders(project);
    NewProjectFile(project);
    // Cleared so the fresh project is not asked about until it changes.
    project.modified = 0;
    emit projectReplaced();
}

void ProjectFlows::Open() {
    const std::vector<std::string> chosen =
        FileChooser::Current().OpenFiles("Open Project", project.paths.appPath, kProjectFilter);
    if (!chosen.empty())
        OpenFile(chosen.front());
}

void ProjectFlows::OpenFile(const std::string& path) {
    // A mistyped path must not replace the project: its folders would later be taken for an
    // unsaved project's and discarded.
    std::error_code error;
    // Checked before any question, so a missing file leaves the current project untouched.
    if (!fs::is_regular_file(path, error)) {
        Prompter::Current().Notice("Can not open the project file '" + path + "': there is no such file.");
        return;
    }
    if (!SaveIfWanted("Do you want save this project?"))
        return;
    DiscardUnsavedFolders();
    WaitCursor wait;
    emit aboutToReplaceProject();
    project.RemoveAllSlideshows();
    project.paths.projectFile = path;
    // False means only part of the file was read; the partial project still becomes current.
    const bool whole = LoadProject(project);
    project.CheckLength();
    project.modified = 0;
    emit projectReplaced();
    // What could be read stays open, but the user must know before saving it over the file.
    if (!whole)
        Prompter::Current().Notice("Can not read the whole project file '" + path + "'.");
}

void ProjectFlows::Save() {
    WaitCursor wait;
    // Saving an unmodified project does nothing.
    if (project.modified)
        SaveAsked();
}

void ProjectFlows::SaveAs() {
    std::string path = FileChooser::Current().SaveFile("Save Project As", project.paths.appPath, kProjectFilter);
    if (path.empty())
        return;
    // Case-sensitive on purpose: "show.PRG" becomes "show.PRG.prg".
    if (fs::path(path).extension() != ".prg")
        path += ".prg";
    project.paths.projectFile = path;
    // Marked modified so that a failed write shows SaveAsked's notice rather than passing its
    // unmodified check.
    project.modified = 1;
    SaveAsked();
}

bool ProjectFlows::StopProductionIfWanted() {
    // With no production running, nothing is asked.
    if (!productionRunning())
        return true;
    // Any answer but Yes keeps production running and refuses to end.
    if (Prompter::Current().Query("Do you want to stop making DVD", PromptButtons::YesNo) != PromptAnswer::Yes)
        return false;
    stopProduction();
    return true;
}

bool ProjectFlows::Exit() {
    if (!StopProductionIfWanted())
        return false;
    // Written before the save question, so Cancel still leaves the preferences written.
    WriteReferenceFile(project);
    if (!SaveIfWanted("Do you want to save this project?"))
        return false;
    WriteLog("Quit software!\n");
    return true;
}

bool ProjectFlows::Close() {
    if (!StopProductionIfWanted())
        return false;
    WriteReferenceFile(project);
    if (project.modified) {
        if (!SaveIfWanted("Do you want to save this project?"))
            return false;
    } else if (Prompter::Current().Query("Do you want to quit?", PromptButtons::YesNo) != PromptAnswer::Yes) {
        return false;
    }
    WriteLog("Quite software!\n");
    emit stopPlayback();
    // Runs last, after every question is answered, so a cancelled close keeps the folders.
    DiscardUnsavedFolders();
    return true;
}

void ProjectFlows::ForceQuit() {
    stopProduction();
    emit stopPlayback();
    WriteReferenceFile(project);
    WriteLog("Quit software!\n");
}

void ProjectFlows::DiscardUnsavedFolders() {
    std::error_code ignored;
    // A project whose file exists on disk keeps all its folders.
    if (fs::exists(project.paths.projectFile, ignored))
        return;
    if (!project.setting.tempPath.empty())
        fs::remove_all(project.setting.tempPath, ignored);
    // An output folder the user chose elsewhere is theirs, empty or not.
    const fs::path working = project.paths.workingPath;
    const fs::path output = project.setting.outputPath;
    // For example, with working folder "/w/show" and output "/w/show/out", an empty output folder
    // is removed, then the working folder if that left it empty.
    if (!working.empty() && output.parent_path() == working && fs::is_empty(output, ignored))
        fs::remove(output, ignored);
    if (!working.empty() && fs::is_empty(working, ignored))
        fs::remove(working, ignored);
}
