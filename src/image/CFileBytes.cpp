/*
 * Loads a whole file into memory and writes one out atomically through a temporary file. The FILE
 * handle is owned by a unique_ptr, so every early return closes it.
 */
#include "image/CFileBytes.h"

#include <cstdio>
#include <memory>
#include <sys/stat.h>

namespace {
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;
}  // namespace

bool CFileBytes::Read(const std::string& path, std::vector<std::uint8_t>& out, std::string& error) {
    FilePtr file(std::fopen(path.c_str(), "rb"));
    struct stat info {};
    // The size comes from fstat on the open handle, and only regular files pass, so directories
    // and devices are refused.
    if (!file || fstat(fileno(file.get()), &info) != 0 || !S_ISREG(info.st_mode)) {
        error = "Can't open file: " + path;
        return false;
    }
    // Checked before the buffer is allocated, so an oversized file is never read into memory.
    if (static_cast<std::uint64_t>(info.st_size) > MAX_FILE_BYTES) {
        error = "File too large: " + path;
        return false;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size));
    if (!bytes.empty() && std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) {
        error = "Can't read file: " + path;
        return false;
    }
    out = std::move(bytes);
    return true;
}

bool CFileBytes::Write(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error) {
    const std::string temporary = path + ".part";
    FilePtr file(std::fopen(temporary.c_str(), "wb"));
    if (!file) {
        error = "Can't create file: " + path;
        return false;
    }
    // Each step runs even after an earlier one failed, since ok comes last in each &&, so the file
    // is always flushed and closed. release hands the handle to fclose, so the deleter won't close
    // it a second time.
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    ok = std::fflush(file.get()) == 0 && ok;
    ok = std::fclose(file.release()) == 0 && ok;
    // rename replaces the target only after the data is fully written. On any failure, the .part
    // file is removed.
    if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        error = "Can't write file: " + path;
        return false;
    }
    return true;
}
