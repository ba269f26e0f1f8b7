#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/COutputProfile.h"

class CXmlDocument;

// The profiles of one folder below the profile folder, in the order their list_index asks for.
class CProfileGroup {
public:
    int id = 0;
    std::string desc;
    std::string folder;
    std::vector<std::unique_ptr<COutputProfile>> profiles;
    int currentProfile = 0;

    int ProfileCount() const { return int(profiles.size()); }
    // nullptr when k is outside 0 .. ProfileCount() - 1.
    COutputProfile* ProfileAt(int k) const;
    // Any k is kept; one outside the list means there is no current profile.
    void SetCurrentProfile(int k) { currentProfile = k; }
    COutputProfile* CurrentProfile() const { return ProfileAt(currentProfile); }

    // Builds the group from the group element at the document's main position and loads every
    // profile file of its folder. False when one profile fails; the group is then incomplete and
    // must be discarded.
    bool Read(const CXmlDocument& document, const std::string& profileFolder);

    // A name whose text after its last '.' (the whole name without one) is "xml" in any case.
    static bool IsProfileFileName(const std::string& name);

private:
    void PutInProfileOrder();
};
