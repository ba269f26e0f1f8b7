/*
 * Lists the output profiles of the current group read from the data folder. Each profile gets a
 * numbered line with its long and short description and file extension, then one line per
 * parameter with its current value and the comma-separated allowed values. The command fails if
 * the profiles cannot be loaded or no group is current.
 */
#include <cstdio>

#include "CliProject.h"
#include "Commands.h"
#include "model/CProject.h"
#include "platform/AppFolders.h"

int RunProfiles(const CliOptions& options) {
    if (!options.positional.empty())
        return Fail("profiles takes no arguments");
    CProject project(AppFolders::DataFolder().string());
    if (!project.profiles.Load(AppFolders::DataFolder().string()) || !project.profiles.CurrentGroup())
        return Fail("cannot read the output profiles below " + AppFolders::DataFolder().string());
    const CProfileGroup& group = *project.profiles.CurrentGroup();
    for (int k = 0; k < group.ProfileCount(); ++k) {
        const COutputProfile& profile = *group.ProfileAt(k);
        std::printf("%d. %s  [%s, .%s]\n", k + 1, profile.desc_l.c_str(), profile.desc_s.c_str(), profile.ext.c_str());
        // Parameters are numbered from 1 up to kParamCount inclusive, not from 0.
        for (int no = 1; no <= COutputProfile::kParamCount; ++no) {
            std::string allowed;
            for (const PROFILE_VALUE& value : profile.Param(no)->entries)
                allowed += (allowed.empty() ? "" : ", ") + value.text;
            std::printf("     %-17s %-12s (%s)\n", std::string(COutputProfile::ParamName(no)).c_str(),
                        profile.ValueText(no).c_str(), allowed.c_str());
        }
    }
    return 0;
}
