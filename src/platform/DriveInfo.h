#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <sys/types.h>

// The file system a folder lives on: what the program calls its "drive". Two folders are on the
// same drive when their devices match; the drive is shown by its mount point.
struct DriveInfo {
    dev_t device = 0;
    std::string mountPoint;
    std::uint64_t totalBytes = 0;
    std::uint64_t freeBytes = 0;  // available to this user

    // The drive of a path; a folder that does not exist yet is on the drive of its nearest
    // existing parent. Nothing when no part of the path can be examined.
    static std::optional<DriveInfo> Of(const std::string& path);
};
