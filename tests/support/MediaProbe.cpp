/*
 * Runs ffprobe through the shell and parses what it prints. ProbeStream reads "key=value" lines
 * into a map, and Packets reads CSV lines of start and length. AudioEnd and VideoEnd reduce these
 * packets to an end time. Every path passes through Quote before it reaches the shell.
 */
#include "support/MediaProbe.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <sstream>

namespace {

struct PipeCloser {
    void operator()(std::FILE* pipe) const { pclose(pipe); }
};

}  // namespace

std::string Quote(const std::string& text) {
    // Each single quote closes the quote, adds an escaped quote and reopens it, so it's becomes
    // 'it'\''s'.
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string CommandOutput(const std::string& command) {
    // PipeCloser makes pclose run on every return. A popen failure gives an empty string.
    std::unique_ptr<std::FILE, PipeCloser> pipe(popen(command.c_str(), "r"));
    std::string text;
    if (!pipe)
        return text;
    char block[4096];
    // The loop reads until fread returns 0, at end of output or on an error.
    while (const std::size_t read = std::fread(block, 1, sizeof block, pipe.get()))
        text.append(block, read);
    return text;
}

std::map<std::string, std::string> ProbeStream(const std::string& path, const std::string& stream) {
    std::istringstream lines(CommandOutput(
        "ffprobe -v error -count_frames -count_packets -select_streams " + stream +
        " -show_entries stream=codec_name,codec_tag_string,width,height,r_frame_rate,nb_read_frames,"
        "nb_read_packets,sample_rate,channels -of default=noprint_wrappers=1 " +
        Quote(path)));
    std::map<std::string, std::string> values;
    for (std::string line; std::getline(lines, line);)
        if (const auto equals = line.find('='); equals != std::string::npos)
            values[line.substr(0, equals)] = line.substr(equals + 1);
    return values;
}

std::vector<std::pair<double, double>> Packets(const std::string& path, const std::string& stream) {
    std::istringstream lines(CommandOutput("ffprobe -v error -select_streams " + stream +
                                           " -show_entries packet=pts_time,duration_time -of csv=p=0 " +
                                           Quote(path)));
    std::vector<std::pair<double, double>> packets;
    for (std::string line; std::getline(lines, line);) {
        double start = 0.0;
        double length = 0.0;
        // A line with only a start is kept with length 0. A line whose first field is not a
        // number, such as "N/A", is dropped.
        if (std::sscanf(line.c_str(), "%lf,%lf", &start, &length) >= 1)
            packets.emplace_back(start, length);
    }
    return packets;
}

double AudioEnd(const std::string& path) {
    // The result stays −1 when the stream has no packets.
    double end = -1.0;
    for (const auto& [start, length] : Packets(path, "a:0"))
        end = std::max(end, start + length);
    return end;
}

double VideoEnd(const std::string& path, double frameSeconds) {
    double last = -1.0;
    for (const auto& packet : Packets(path, "v:0"))
        last = std::max(last, packet.first);
    // The end is the latest start plus one frame. With no packets it is −1 + frameSeconds.
    return last + frameSeconds;
}

double FrameSeconds(const std::string& rate) {
    int frames = 0;
    int seconds = 1;
    // "30000/1001" gives 1001/30000 ≈ 0.0334 s. A bare "25" leaves seconds at 1 and gives 0.04 s.
    if (std::sscanf(rate.c_str(), "%d/%d", &frames, &seconds) < 1 || frames <= 0)
        return 0.0;
    return double(seconds) / frames;
}
