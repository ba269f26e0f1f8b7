#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Whole-file reads and writes for the codecs, which all work on memory.
class CFileBytes {
public:
    // Picture files above this size are refused rather than read.
    static constexpr std::uint64_t MAX_FILE_BYTES = 1ull << 30;

    static bool Read(const std::string& path, std::vector<std::uint8_t>& out, std::string& error);
    // Writes through a temporary name beside the target, so a failed write never leaves half a file.
    static bool Write(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error);
};
