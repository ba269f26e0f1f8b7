#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "model/CProfileGroup.h"

// The output profile groups, read once at start-up from the data folder and never written back.
class CProfileCatalog {
public:
    std::vector<std::unique_ptr<CProfileGroup>> groups;
    int currentGroup = 0;

    // dataFolder/profile/avoutput
    static std::string ProfileFolder(const std::string& dataFolder);
    // dataFolder/profile/avoutput/profile_group.xml
    static std::string GroupFile(const std::string& dataFolder);

    // Replaces the catalogue with the groups of the group file. True when every group that the
    // file announces was read; on false the groups read before the first failure stay.
    bool Load(const std::string& dataFolder);

    int GroupCount() const { return int(groups.size()); }
    // nullptr when the current group index is outside the list.
    CProfileGroup* CurrentGroup() const;
    // The current group's current profile; nullptr when either is missing.
    COutputProfile* CurrentProfile() const;

    // The frame-rate rule on the current profile; tvSystem stays as it is without one.
    void ApplyFrameRate(int& tvSystem) const;
    // The output page's choices: the current profile takes the texts of parameters 1 to 8, then
    // its frame rate sets tvSystem. False, with nothing changed, when there is no current profile.
    bool ApplyChoices(const std::array<std::string, COutputProfile::kParamCount>& texts, int& tvSystem);
};
