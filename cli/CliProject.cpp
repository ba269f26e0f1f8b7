#include "CliProject.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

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

}  // namespace

void CliProject::Start(CProject& project) {
    InitProject(project, AppFolders::HomeFolder().string(), AppFolders::DataFolder().string());
}

bool CliProject::Open(CProject& project, const std::string& path, std::string& error) {
    Start(project);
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
    for (int no = 1; no <= COutputProfile::kParamCount; ++no)
        choices[no - 1] = profile->ValueText(no);
    for (const std::string& change : changes) {
        const std::size_t equals = change.find('=');
        const int no = equals == std::string::npos ? 0 : COutputProfile::ParamNumber(change.substr(0, equals));
        if (no == 0) {
            error = "--set wants \"Item=value\" with an item of `vistamo-cli profiles`, not \"" + change + "\"";
            return std::nullopt;
        }
        const std::string value = change.substr(equals + 1);
        const auto& entries = profile->Param(no)->entries;
        if (std::none_of(entries.begin(), entries.end(), [&](const PROFILE_VALUE& v) { return v.text == value; })) {
            error = "\"" + profile->desc_l + "\" does not offer " + change.substr(0, equals) + " \"" + value + "\"";
            return std::nullopt;
        }
        choices[no - 1] = value;
    }
    return choices;
}

bool CliProject::Produce(CProject& project, const CVideoProduction::ProfileChoices& choices) {
    bool written = false;
    {
        TerminalView view;
        CVideoProduction production(project, view);
        if (!production.Start(choices))
            return false;
        written = production.Wait() == 0;
    }
    for (const auto& slideshow : project.slideshows) {
        std::error_code error;
        const bool there = std::filesystem::file_size(slideshow->outputFile, error) > 0 && !error;
        written = written && there;
    }
    return written;
}
