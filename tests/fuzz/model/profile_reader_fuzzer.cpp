// Feeds a group file and its profile files through the catalogue reader. The input is split at
// each "\n--\n": the first part is the group file, the others are profile files, the first four in
// folder "g" and the rest in folder "h".

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "model/CProfileCatalog.h"
#include "model/FrameSizeTable.h"
#include "model/TvSystem.h"

namespace {

constexpr std::string_view kSeparator = "\n--\n";
constexpr std::size_t kMaxProfiles = 8;

// A fresh data folder for one input, removed when the input is done: libFuzzer may end the run
// without running exit handlers. Memory-backed when the system has such a folder, since every
// input writes its files anew.
class DataFolder {
public:
    DataFolder() {
        std::error_code failed;
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm", failed) ? "/dev/shm" : std::filesystem::temp_directory_path();
        std::string pattern = (base / "vistamo-profile-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        path = pattern;
    }
    ~DataFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    std::filesystem::path path;
};

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

std::vector<std::string_view> Split(std::string_view input) {
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t at = input.find(kSeparator);
        if (at == std::string_view::npos || parts.size() == kMaxProfiles) {
            parts.push_back(input);
            return parts;
        }
        parts.push_back(input.substr(0, at));
        input.remove_prefix(at + kSeparator.size());
    }
}

void Check(bool condition) {
    if (!condition)
        std::abort();
}

// Every accessor must be safe on whatever was read, and a choice by text must land on an entry.
void Exercise(CProfileCatalog& catalog) {
    int tvSystem = TV_PAL;
    catalog.ApplyFrameRate(tvSystem);
    Check(tvSystem == TV_PAL || tvSystem == TV_NTSC);
    for (const auto& group : catalog.groups) {
        Check(group->ProfileAt(-1) == nullptr && group->ProfileAt(group->ProfileCount()) == nullptr);
        for (int k = 0; k < group->ProfileCount(); ++k) {
            COutputProfile& profile = *group->ProfileAt(k);
            // Kept indexes are below the number of files loaded, which may exceed the number kept.
            Check(profile.list_index >= 0 && profile.list_index < int(kMaxProfiles));
            Check(k == 0 || group->ProfileAt(k - 1)->list_index <= profile.list_index);
            FindFrameSize(profile.ValueText(PARAM_VIDEO_SIZE));
            std::array<std::string, COutputProfile::kParamCount> texts;
            for (int no = PARAM_VIDEO_CODEC; no <= PARAM_AUDIO_CHANNEL; ++no) {
                const CProfileParam& param = *profile.Param(no);
                Check(param.EntryAt(param.current.index) == nullptr ||
                      param.EntryAt(param.current.index)->index == param.current.index);
                texts[no - 1] = param.current.text + "?";
            }
            profile.SelectValues(texts);
            for (int no = PARAM_VIDEO_CODEC; no <= PARAM_AUDIO_CHANNEL; ++no) {
                const CProfileParam& param = *profile.Param(no);
                if (param.EntryCount() > 0) {
                    const PROFILE_VALUE* entry = param.EntryAt(param.current.index);
                    Check(entry && entry->text == param.current.text);
                }
            }
        }
        group->SetCurrentProfile(group->ProfileCount());
        Check(group->CurrentProfile() == nullptr);
    }
    catalog.currentGroup = catalog.GroupCount();
    Check(catalog.CurrentProfile() == nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const DataFolder root;
    const std::filesystem::path profiles = root.path / "profile/avoutput";
    std::filesystem::create_directories(profiles / "g");
    std::filesystem::create_directories(profiles / "h");

    const auto parts = Split(std::string_view(reinterpret_cast<const char*>(data), size));
    WriteFile(profiles / "profile_group.xml", parts[0]);
    for (std::size_t i = 1; i < parts.size(); ++i)
        WriteFile(profiles / (i <= 4 ? "g" : "h") / ("p" + std::to_string(i) + ".xml"), parts[i]);

    CProfileCatalog catalog;
    catalog.Load(root.path.string());
    Exercise(catalog);
    return 0;
}
