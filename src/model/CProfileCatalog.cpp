/*
 * Loads the output profile groups named by profile_group.xml and tracks the current group. That
 * group's current profile supplies the frame-rate rule and takes the output page's choices. Until
 * Load has run, every Current lookup returns nullptr.
 */
#include "model/CProfileCatalog.h"

#include "model/XmlNumber.h"
#include "xml/CXmlDocument.h"

std::string CProfileCatalog::ProfileFolder(const std::string& dataFolder) {
    return dataFolder + "/profile/avoutput";
}

std::string CProfileCatalog::GroupFile(const std::string& dataFolder) {
    return ProfileFolder(dataFolder) + "/profile_group.xml";
}

bool CProfileCatalog::Load(const std::string& dataFolder) {
    // Cleared first, so a failed load never mixes old and new groups.
    groups.clear();
    currentGroup = 0;

    CXmlDocument document;
    if (!document.LoadFile(GroupFile(dataFolder)) || !document.FindNext("av_output_profile_group"))
        return false;
    // The announced count decides success: a negative count reads nothing and fails, since 0 never
    // equals it.
    const int count = XmlNumber(document.Attribute("count"));
    document.Enter();

    const std::string profileFolder = ProfileFolder(dataFolder);
    // Every pass either reads the next child or stops, so a count larger than the file holds
    // ends at the last child.
    for (int i = 0; i < count; ++i) {
        if (!document.FindNext() || document.TagName() != "group")
            break;
        auto group = std::make_unique<CProfileGroup>();
        // A group that fails is dropped here rather than kept half-read.
        if (!group->Read(document, profileFolder))
            break;
        groups.push_back(std::move(group));
    }
    // For example, a count of 3 with two readable groups returns false and keeps those two.
    return GroupCount() == count;
}

CProfileGroup* CProfileCatalog::CurrentGroup() const {
    if (currentGroup < 0 || currentGroup >= GroupCount())
        return nullptr;
    return groups[currentGroup].get();
}

COutputProfile* CProfileCatalog::CurrentProfile() const {
    const CProfileGroup* group = CurrentGroup();
    return group ? group->CurrentProfile() : nullptr;
}

void CProfileCatalog::ApplyFrameRate(int& tvSystem) const {
    if (const COutputProfile* profile = CurrentProfile())
        profile->ApplyFrameRate(tvSystem);
}

bool CProfileCatalog::ApplyChoices(const std::array<std::string, COutputProfile::kParamCount>& texts, int& tvSystem) {
    COutputProfile* profile = CurrentProfile();
    if (!profile)
        return false;
    profile->SelectValues(texts);
    profile->ApplyFrameRate(tvSystem);
    return true;
}
