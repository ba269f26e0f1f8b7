#pragma once

#include <string>
#include <string_view>

// Replaces a file's contents so that a crash, a full disk or a write error leaves either the old
// file or the new one, never a mix: the bytes go to a temporary file in the same folder, which is
// flushed to disk and renamed over the target.
class AtomicFile {
public:
    // False (and the target untouched) when any step fails.
    static bool Write(const std::string& path, std::string_view bytes);

    // For tests: the next writes fail after this many bytes (-1: never).
    static void FailWritesAfter(long long bytes);
};
