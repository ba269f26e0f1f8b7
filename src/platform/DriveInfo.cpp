/*
 * Finds the file system of a path by walking up to the nearest existing folder, reading its device
 * with stat and its sizes with statvfs. It then climbs parents while the device stays the same to
 * find the mount point.
 */
#include "platform/DriveInfo.h"

#include <sys/stat.h>
#include <sys/statvfs.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

std::optional<fs::path> NearestExisting(fs::path path) {
    path = fs::absolute(path).lexically_normal();
    std::error_code error;
    while (!fs::exists(path, error)) {
        // The root has been reached and nothing along the path exists.
        if (!path.has_relative_path())
            return std::nullopt;
        path = path.parent_path();
    }
    return path;
}

dev_t DeviceOf(const fs::path& path) {
    struct stat status {};
    // dev_t(-1) marks a folder that stat could not read, so MountPointOf stops climbing there.
    return ::stat(path.c_str(), &status) == 0 ? status.st_dev : dev_t(-1);
}

// The highest folder above path that is still on the same device.
std::string MountPointOf(fs::path path, dev_t device) {
    while (path.has_relative_path() && DeviceOf(path.parent_path()) == device)
        path = path.parent_path();
    return path.string();
}

}  // namespace

std::optional<DriveInfo> DriveInfo::Of(const std::string& path) {
    const std::optional<fs::path> existing = NearestExisting(path.empty() ? fs::path(".") : fs::path(path));
    if (!existing)
        return std::nullopt;
    struct statvfs space {};
    if (::statvfs(existing->c_str(), &space) != 0)
        return std::nullopt;
    DriveInfo drive;
    drive.device = DeviceOf(*existing);
    drive.mountPoint = MountPointOf(*existing, drive.device);
    // Block counts are in units of f_frsize; widening to 64 bits first keeps the product from
    // overflowing.
    drive.totalBytes = std::uint64_t(space.f_blocks) * space.f_frsize;
    drive.freeBytes = std::uint64_t(space.f_bavail) * space.f_frsize;
    return drive;
}
