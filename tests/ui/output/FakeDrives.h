#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "produce/DiskSpaceCheck.h"

// A drive that the fake lookup reports for every path below its mount point.
struct FakeDrive {
    std::string mountPoint;
    dev_t device = 0;
    std::uint64_t totalMB = 0;
    std::uint64_t freeMB = 0;
};

// The drives in place of the file systems: the first whose mount point begins the path.
inline DiskSpaceCheck::DriveLookup FakeDrives(std::vector<FakeDrive> drives) {
    return [drives = std::move(drives)](const std::string& path) -> std::optional<DriveInfo> {
        constexpr std::uint64_t kMegabyte = 1'048'576;
        for (const FakeDrive& drive : drives)
            if (path.rfind(drive.mountPoint, 0) == 0)
                return DriveInfo{drive.device, drive.mountPoint, drive.totalMB * kMegabyte, drive.freeMB * kMegabyte};
        return std::nullopt;
    };
}
