#pragma once

#include <cstdint>
#include <fstream>
#include <string>

// One tip of "Tips.txt": a line of up to four tab-separated fields.
struct Tip {
    std::string text;
    std::string header = "Did you know...";
    std::string footer;
    int picture = 0;
};

// Reads the tips file one tip at a time, going round to its start at the end. Where reading starts
// comes from the stored offset unless the file changed since it was stored.
class TipsFile {
public:
    static constexpr int kLineLimit = 1000;

    // False when the file cannot be opened.
    bool Open(const std::string& path);
    // The file's modification time as stored text.
    std::string TimeStamp() const { return timeStamp; }
    // Starts at `offset`; false when the seek fails.
    bool SeekTo(std::int64_t offset);
    // The next tip that is not skipped; false when reading failed or the file holds none.
    bool Next(Tip& tip);
    std::int64_t Offset();

    static Tip Parse(const std::string& line);
    static bool Skipped(const std::string& line);

private:
    bool ReadLine(std::string& line);

    std::ifstream in;
    std::string timeStamp;
};
