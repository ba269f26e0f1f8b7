#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/DriveInfo.h"

// Whether the output and temporary folders have room for a production of estimateMB megabytes;
// the reason goes to the user when they have not. A drive shared by both needs room twice.
class DiskSpaceCheck {
public:
    using DriveLookup = std::function<std::optional<DriveInfo>(const std::string& path)>;

    explicit DiskSpaceCheck(DriveLookup lookup = &DriveInfo::Of) : drives(std::move(lookup)) {}

    bool Check(const std::string& outputFolder, const std::string& tempFolder, float estimateMB) const;
    // "<drive> <n>M free!" for the output folder's drive; empty when it cannot be examined.
    std::string FreeSpaceText(const std::string& folder) const;

private:
    DriveLookup drives;
};
