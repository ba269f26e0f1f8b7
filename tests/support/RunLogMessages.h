#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// The messages of the run log in a home folder, without their "hh:mm:ss, Mon dd, yyyy: " stamps.
inline std::vector<std::string> RunLogMessages(const std::filesystem::path& home) {
    std::ifstream in(home / "log.txt");
    std::vector<std::string> messages;
    for (std::string line; std::getline(in, line);)
        messages.push_back(line.size() > 24 ? line.substr(24) : line);
    return messages;
}
