/*
 * Decides whether the output and temporary folders have room for a production, and tells the user
 * why not when they do not. The drive lookup is injected. When both folders lie on one device,
 * that device must hold twice the estimate; otherwise each drive must hold it once.
 */
#include "produce/DiskSpaceCheck.h"

#include <cstdio>

#include "platform/Prompter.h"

namespace {

constexpr std::uint64_t kMegabyte = 1'048'576;

// Rounds down to whole megabytes. An unknown drive counts as 0 MB free, so any positive estimate
// is refused.
double FreeMB(const std::optional<DriveInfo>& drive) { return drive ? double(drive->freeBytes / kMegabyte) : 0.0; }

template <class... Args>
std::string Printf(const char* format, Args... args) {
    char buffer[512];
    // Messages longer than 511 characters are cut off.
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

bool Refuse(const std::string& message) {
    Prompter::Current().Notice(message);
    return false;
}

}  // namespace

bool DiskSpaceCheck::Check(const std::string& outputFolder, const std::string& tempFolder, float estimateMB) const {
    const std::optional<DriveInfo> out = drives(outputFolder);
    const std::optional<DriveInfo> temp = drives(tempFolder);
    const double estimate = estimateMB;
    const std::string outName = out ? out->mountPoint : outputFolder;
    // With one device for both, 1000 MB estimated needs 2000 MB free there.
    if (out && temp && out->device == temp->device) {
        if (2 * estimate > FreeMB(out))
            return Refuse(Printf(" No enough space, please change a driver, you need %.0fM disk space,\n and %s "
                                 "driver need %.0fM disk space!",
                                 2 * estimate, outName.c_str(), 2 * estimate));
        return true;
    }
    // The output drive is checked before the temporary one, so only the first shortage is shown.
    if (estimate > FreeMB(out))
        return Refuse(Printf(" No enough space, please change a driver, you need %.0fM disk space", estimate));
    if (estimate > FreeMB(temp)) {
        const std::string tempName = temp ? temp->mountPoint : tempFolder;
        return Refuse(Printf("%s driver need more then %.0fM free space. Please free no use file and then try again!",
                             tempName.c_str(), estimate));
    }
    return true;
}

std::string DiskSpaceCheck::FreeSpaceText(const std::string& folder) const {
    const std::optional<DriveInfo> drive = drives(folder);
    if (!drive)
        return {};
    return drive->mountPoint + " " + std::to_string(drive->freeBytes / kMegabyte) + "M free!";
}
