/*
 * Gives an encoder a hidden name tagged with the process id, placed beside the final file. Commit
 * renames that file into place, and destruction removes it otherwise. RemoveLeftovers deletes such
 * files for a final name when the process in their tag no longer exists.
 */
#include "produce/PartialOutput.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

std::string Prefix(const fs::path& finalPath) {
    return "." + finalPath.stem().string() + ".vistamo-";
}

bool ProcessAlive(long pid) {
    // Signal 0 only tests whether the process exists. EPERM means it exists but cannot be
    // signalled, so it still counts as alive.
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

}  // namespace

PartialOutput::PartialOutput(std::string finalPath) : final(std::move(finalPath)) {
    const fs::path path(final);
    // For example, /out/show.mp4 in process 1234 gives /out/.show.vistamo-1234.mp4.
    partial = (path.parent_path() / (Prefix(path) + std::to_string(::getpid()) + path.extension().string())).string();
}

PartialOutput::~PartialOutput() {
    if (committed)
        return;
    std::error_code ignored;
    fs::remove(partial, ignored);
}

bool PartialOutput::Commit() {
    std::error_code error;
    fs::rename(partial, final, error);
    committed = !error;
    return committed;
}

void PartialOutput::RemoveLeftovers(const std::string& finalPath) {
    const fs::path path(finalPath);
    const std::string prefix = Prefix(path);
    const std::string extension = path.extension().string();
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(path.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() <= prefix.size() + extension.size() || name.compare(0, prefix.size(), prefix) != 0 ||
            name.compare(name.size() - extension.size(), extension.size(), extension) != 0)
            continue;
        const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - extension.size());
        // Only a middle of one to nine digits is read as a process id, which keeps std::stol
        // within range. A name like .show.vistamo-abc.mp4 is skipped and left in place.
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9)
            continue;
        if (!ProcessAlive(std::stol(digits))) {
            std::error_code ignored;
            fs::remove(entry.path(), ignored);
        }
    }
}
