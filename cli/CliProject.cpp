/*
 * Shares the start-up, the profile choice and the production loop among the commands. Start
 * removes the scratch folders of dead runs, initialises the project and writes a marker holding
 * this process id into its working folder. KeepFolder deletes that marker so that later sweeps
 * leave the folder alone. Open builds on Start and discards the fresh folder when the loaded
 * project uses another one. SelectProfile and Choices prepare the values that Produce hands to the
 * production run.
 */
#include "CliProject.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <thread>

#include "StopSignals.h"
#include "TerminalView.h"
#include "model/CProject.h"
#include "model/ProjectFile.h"
#include "model/ProjectStartup.h"
#include "platform/AppFolders.h"

namespace {

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// A project folder that a run of this program made for itself holds this file with the run's
// process id; the folder is the run's own scratch space until the file is removed.
constexpr const char* kRunMarker = ".vistamo-cli-run";

bool ProcessAlive(long pid) {
    // Signal 0 only probes: success, or EPERM (the process exists under another user), both mean
    // alive, and any other failure means gone. A pid of 0 or less from a bad marker counts as
    // dead.
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

// Scratch folders of runs that died without cleaning up (power loss, SIGKILL).
void RemoveDeadRunFolders(const std::filesystem::path& home) {
    std::error_code error;
    // With the error_code form, a home folder that cannot be read yields an empty loop instead of
    // throwing.
    for (const auto& entry : std::filesystem::directory_iterator(home, error)) {
        std::ifstream marker(entry.path() / kRunMarker);
        long pid = 0;
        // Folders with no marker, or with a marker that does not read as a number, are kept. The
        // stream is closed before the folder, marker included, is removed.
        if (marker >> pid && !ProcessAlive(pid)) {
            marker.close();
            std::error_code ignored;
            std::filesystem::remove_all(entry.path(), ignored);
        }
    }
}

}  // namespace

void CliProject::Start(CProject& project) {
    RemoveDeadRunFolders(AppFolders::HomeFolder());
    InitProject(project, AppFolders::HomeFolder().string(), AppFolders::DataFolder().string());
    // The marker is written after InitProject, so workingPath already names the new folder.
    std::ofstream(std::filesystem::path(project.paths.workingPath) / kRunMarker) << ::getpid() << "\n";
}

void CliProject::KeepFolder(const CProject& project) {
    std::error_code ignored;
    std::filesystem::remove(std::filesystem::path(project.paths.workingPath) / kRunMarker, ignored);
}

bool CliProject::Open(CProject& project, const std::string& path, std::string& error) {
    Start(project);
    // Start's folder is remembered because LoadProject may switch workingPath to the folder the
    // saved project uses.
    const std::string freshFolder = project.paths.workingPath;
    project.paths.projectFile = std::filesystem::absolute(path).string();
    const bool loaded = LoadProject(project);
    // start-up made a project folder of its own, which the loaded project does not use
    std::error_code ignored;
    if (project.paths.workingPath != freshFolder)
        std::filesystem::remove_all(freshFolder, ignored);
    if (!loaded)
        error = "cannot read the project " + path;
    return loaded;
}

bool CliProject::SelectProfile(CProject& project, const std::string& wanted, std::string& error) {
    CProfileGroup* group = project.profiles.CurrentGroup();
    if (!group || group->ProfileCount() == 0) {
        error = "no output profiles in " + CProfileCatalog::ProfileFolder(AppFolders::DataFolder().string());
        return false;
    }
    for (int k = 0; k < group->ProfileCount(); ++k) {
        const COutputProfile& profile = *group->ProfileAt(k);
        // Accepts the 1-based number that `profiles` shows, or either description compared
        // case-blind. The first match wins, so "2" picks index 1.
        if (wanted == std::to_string(k + 1) || Lower(wanted) == Lower(profile.desc_l) ||
            Lower(wanted) == Lower(profile.desc_s)) {
            group->SetCurrentProfile(k);
            return true;
        }
    }
    error = "no profile \"" + wanted + "\"; `vistamo-cli profiles` lists them";
    return false;
}

std::optional<CVideoProduction::ProfileChoices> CliProject::Choices(const CProject& project,
                                                                    const std::vector<std::string>& changes,
                                                                    std::string& error) {
    const COutputProfile* profile = project.profiles.CurrentProfile();
    if (!profile) {
        error = "no output profile is chosen";
        return std::nullopt;
    }
    CVideoProduction::ProfileChoices choices;
    // Every parameter starts from the profile's own value, so the changes override only the items
    // they name.
    for (int no = 1; no <= COutputProfile::kParamCount; ++no)
        choices[no - 1] = profile->ValueText(no);
    for (const std::string& change : changes) {
        const std::size_t equals = change.find('=');
        // A change without "=", or with an item ParamNumber does not know (it returns 0), is
        // rejected.
        const int no = equals == std::string::npos ? 0 : COutputProfile::ParamNumber(change.substr(0, equals));
        if (no == 0) {
            error = "--set wants \"Item=value\" with an item of `vistamo-cli profiles`, not \"" + change + "\"";
            return std::nullopt;
        }
        const std::string value = change.substr(equals + 1);
        const auto& entries = profile->Param(no)->entries;
        // The value must equal one of the item's entry texts exactly, case included.
        if (std::none_of(entries.begin(), entries.end(), [&](const PROFILE_VALUE& v) { return v.text == value; })) {
            error = "\"" + profile->desc_l + "\" does not offer " + change.substr(0, equals) + " \"" + value + "\"";
            return std::nullopt;
        }
        choices[no - 1] = value;
    }
    return choices;
}

bool CliProject::Produce(CProject& project, const CVideoProduction::ProfileChoices& choices, bool everySecond) {
    bool written = false;
    {
        TerminalView view;
        CVideoProduction production(project, view);
        production.ShowEverySecondAsked(everySecond);
        if (StopSignals::Received() || !production.Start(choices))
            return false;
        // Polls every 20 ms. Once a stop signal arrives, each pass asks the production to stop
        // until it no longer runs.
        while (production.Running()) {
            if (StopSignals::Received())
                production.StopProduction();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        const int result = production.Wait();
        written = result == 0;
        // No message is printed for status 2, or for any status after a stop signal. Other
        // non-zero statuses point to the log.
        if (result != 0 && result != 2 && !StopSignals::Received())
            std::fprintf(stderr, "vistamo-cli: production failed (%d); %s tells more\n", result,
                         (AppFolders::HomeFolder() / "log.txt").c_str());
    }
    for (const auto& slideshow : project.slideshows) {
        std::error_code error;
        // file_size with an error_code returns the maximum value when the file is missing, which
        // is above 0, so the error check is what catches a missing output. Every slideshow needs a
        // non-empty file.
        const bool there = std::filesystem::file_size(slideshow->outputFile, error) > 0 && !error;
        written = written && there;
    }
    return written;
}
