/*
 * Reads tips line by line from a binary ifstream and keeps the file's modification time as text,
 * for comparison with the stored one.
 */
#include "ui/dialogs/TipsFile.h"

#include <sys/stat.h>

#include <cstdlib>
#include <ctime>

bool TipsFile::Open(const std::string& path) {
    // Closing and clearing first lets one TipsFile reopen after a failed or finished read.
    in.close();
    in.clear();
    in.open(path, std::ios::binary);
    if (!in)
        return false;
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0) {
        std::tm local{};
        const std::time_t modified = status.st_mtime;
        localtime_r(&modified, &local);
        char text[64] = {};
        std::strftime(text, sizeof text, "%a %b %d %H:%M:%S %Y", &local);
        timeStamp = text;
        while (!timeStamp.empty() && timeStamp.back() == ' ')
            timeStamp.pop_back();
    }
    return true;
}

bool TipsFile::SeekTo(std::int64_t offset) {
    in.clear();
    in.seekg(offset);
    return bool(in);
}

std::int64_t TipsFile::Offset() {
    // Clearing first matters after the end of the file, where tellg would report -1; a negative
    // position still becomes 0.
    in.clear();
    const auto position = in.tellg();
    return position < 0 ? 0 : std::int64_t(position);
}

bool TipsFile::ReadLine(std::string& line) {
    line.clear();
    char c = 0;
    while (in.get(c)) {
        if (c == '\n')
            return true;
        // Characters past kLineLimit are read but dropped, so a 1500-character line yields its
        // first 1000 and the next read starts on the following line.
        if (int(line.size()) < kLineLimit)
            line += c;
    }
    return !line.empty();
}

bool TipsFile::Skipped(const std::string& line) {
    return line.empty() || line[0] == ' ' || line[0] == '\t' || line[0] == '\n' || line[0] == ';' ||
           line == "\r";
}

Tip TipsFile::Parse(const std::string& line) {
    std::string fields[4];
    int field = 0;
    for (const char c : line) {
        // Only the first three tabs split fields, and later tabs stay in the fourth.
        // "Body\tHead\t\t2" gives text "Body", header "Head", an empty footer and picture 2.
        if (c == '\t' && field < 3)
            ++field;
        else if (c != '\r')
            fields[field] += c;
    }
    Tip tip;
    tip.text = fields[0];
    if (field >= 1 && !fields[1].empty())
        tip.header = fields[1];
    if (field >= 2)
        tip.footer = fields[2];
    if (field >= 3)
        tip.picture = std::atoi(fields[3].c_str());
    return tip;
}

bool TipsFile::Next(Tip& tip) {
    bool wrapped = false;
    std::string line;
    for (;;) {
        if (!ReadLine(line)) {
            if (wrapped || !SeekTo(0))
                return false;  // a file without a single tip, or one that cannot be read again
            wrapped = true;
            continue;
        }
        if (!Skipped(line)) {
            tip = Parse(line);
            return true;
        }
    }
}
