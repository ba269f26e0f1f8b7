/*
 * Turns seconds, byte counts and UTF-8 text into the short strings the lists display.
 */
#include "model/TextFormats.h"

#include <cstdio>

std::string HmsText(int seconds) {
    char text[32];
    // 3725 seconds gives 01:02:05; hours are not wrapped, so 360000 gives 100:00:00.
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

std::string SizeText(std::uint64_t bytes) {
    // Binary units: 1KB is 1024 bytes.
    constexpr std::uint64_t kKB = 1024, kMB = kKB * 1024, kGB = kMB * 1024;
    char text[32];
    if (bytes == 0)
        return "0KB";
    if (bytes <= kKB)
        return "1KB";
    // Whole units, truncated, each limit inclusive: 1536 bytes gives 1KB and exactly 1048576 gives
    // 1024KB.
    if (bytes <= kMB)
        std::snprintf(text, sizeof text, "%lluKB", static_cast<unsigned long long>(bytes / kKB));
    else if (bytes <= kGB)
        std::snprintf(text, sizeof text, "%lluMB", static_cast<unsigned long long>(bytes / kMB));
    else  // tenths of a gigabyte, truncated like the smaller units
        std::snprintf(text, sizeof text, "%llu.%lluGB", static_cast<unsigned long long>(bytes / kGB),
                      static_cast<unsigned long long>(bytes % kGB * 10 / kGB));
    return text;
}

std::string FirstCharacters(const std::string& text, std::size_t count) {
    std::size_t end = 0;
    for (std::size_t seen = 0; end < text.size(); ++end) {
        // UTF-8 continuation bytes have the form 10xxxxxx; every other byte starts a character.
        const bool starts = (static_cast<unsigned char>(text[end]) & 0xC0) != 0x80;
        // Breaks at the start of character count + 1, so end lands just after the last kept one:
        // "héllo" with count 2 ends at byte 3, giving "hé"; count 0 gives an empty string.
        if (starts && seen++ == count)
            break;
    }
    return text.substr(0, end);
}
