#include "model/CProfileGroup.h"

#include <algorithm>
#include <filesystem>

#include "model/XmlNumber.h"
#include "xml/CXmlDocument.h"

namespace {

// The folder's entry names in byte order: the file system's own order is arbitrary, and only
// profiles that share a list_index depend on it.
std::vector<std::string> ListFolder(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code failed;
    std::filesystem::directory_iterator it(folder, failed);
    for (const std::filesystem::directory_iterator end; !failed && it != end; it.increment(failed))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The group file names a folder below the profile folder; one that climbs out with ".." is not
// listed, so a hostile group file cannot make us read profiles from elsewhere.
bool StaysBelow(const std::string& name) {
    for (const auto& part : std::filesystem::path(name))
        if (part == "..")
            return false;
    return true;
}

}  // namespace

COutputProfile* CProfileGroup::ProfileAt(int k) const {
    if (k < 0 || k >= ProfileCount())
        return nullptr;
    return profiles[k].get();
}

bool CProfileGroup::IsProfileFileName(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    const std::string_view suffix = dot == std::string::npos ? std::string_view(name) : std::string_view(name).substr(dot + 1);
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return suffix.size() == 3 && lower(suffix[0]) == 'x' && lower(suffix[1]) == 'm' && lower(suffix[2]) == 'l';
}

bool CProfileGroup::Read(const CXmlDocument& document, const std::string& profileFolder) {
    id = XmlNumber(document.Attribute("id"));
    desc = document.Attribute("desc");
    const std::string name = document.Attribute("folder");
    folder = profileFolder + "/" + name;
    profiles.clear();
    currentProfile = 0;
    if (!StaysBelow(name))
        return true;

    for (const std::string& file : ListFolder(folder)) {
        if (!IsProfileFileName(file))
            continue;
        auto profile = std::make_unique<COutputProfile>();
        if (!profile->LoadFile(folder + "/" + file))
            return false;
        profiles.push_back(std::move(profile));
    }
    PutInProfileOrder();
    return true;
}

void CProfileGroup::PutInProfileOrder() {
    const int n = ProfileCount();
    std::erase_if(profiles, [n](const auto& profile) { return profile->list_index < 0 || profile->list_index >= n; });
    std::stable_sort(profiles.begin(), profiles.end(),
                     [](const auto& a, const auto& b) { return a->list_index < b->list_index; });
}
