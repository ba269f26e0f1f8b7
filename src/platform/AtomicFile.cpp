/*
 * Writes a file through a hidden temporary file made by mkstemp in the same folder. The temporary
 * file gets the target's permissions, is flushed and is renamed over the target, and then the
 * folder is flushed. Any failure removes the temporary file. A process-wide byte limit set by
 * FailWritesAfter makes WriteAll stop early and report a full disk.
 */
#include "platform/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/UniqueFd.h"

namespace {

std::atomic<long long> failAfter{-1};

bool WriteAll(int fd, std::string_view bytes) {
    const long long limit = failAfter.load();
    // With a limit set, a longer write sends only the limit's worth and then fails with ENOSPC;
    // with limit 10 and 25 bytes, 10 are written and false is returned.
    if (limit >= 0 && static_cast<long long>(bytes.size()) > limit) {
        if (limit > 0 && ::write(fd, bytes.data(), static_cast<std::size_t>(limit)) < 0)
            return false;
        errno = ENOSPC;
        return false;
    }
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        // An interrupted write is retried, and a short write loops on the rest.
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// An existing file keeps its permissions; a new one gets the usual ones.
mode_t ModeFor(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? (status.st_mode & 07777) : 0644;
}

}  // namespace

bool AtomicFile::Write(const std::string& path, std::string_view bytes) {
    const std::filesystem::path target(path);
    // mkstemp needs the XXXXXX suffix in a writable buffer, and keeping the file in the target's
    // folder keeps the rename on one file system.
    std::string temporary = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    UniqueFd fd(::mkstemp(temporary.data()));
    if (!fd.Valid())
        return false;
    const bool written = ::fchmod(fd.Get(), ModeFor(path)) == 0 && WriteAll(fd.Get(), bytes) && ::fsync(fd.Get()) == 0;
    const bool closed = ::close(fd.Release()) == 0;
    if (written && closed && ::rename(temporary.c_str(), path.c_str()) == 0) {
        // Make the rename itself durable.
        UniqueFd folder(::open(target.parent_path().empty() ? "." : target.parent_path().c_str(), O_RDONLY | O_DIRECTORY));
        if (folder.Valid())
            ::fsync(folder.Get());
        return true;
    }
    ::unlink(temporary.c_str());
    return false;
}

void AtomicFile::FailWritesAfter(long long bytes) {
    failAfter.store(bytes);
}
