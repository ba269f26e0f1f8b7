#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

// What the file system and the desktop say about one file.
struct FileFacts {
    std::uint64_t size = 0;
    std::time_t creationTime = 0;  // birth time where the file system keeps it, else modification time
    std::string typeName;          // the desktop's description of the file type, e.g. "JPEG image"

    // Facts of a regular file that can be opened for reading; nothing when it cannot.
    static std::optional<FileFacts> Read(const std::string& path);
};
