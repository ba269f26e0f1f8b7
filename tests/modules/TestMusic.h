#pragma once

// Music files made with the ffmpeg program for tests, and what ffprobe reads from a file.

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

namespace test_music {

inline std::string Quote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// A tone of the given length made by ffmpeg; codecArgs picks the codec and its options
// (empty: the one the extension implies).
inline std::string MakeTone(const std::string& path, double seconds, int rate = 44100, int channels = 2,
                            const std::string& codecArgs = "") {
    std::ostringstream command;
    command << "ffmpeg -nostdin -v error -y -f lavfi -i 'sine=frequency=440:sample_rate=" << rate
            << ":duration=" << seconds << "' -ac " << channels << ' ' << codecArgs << ' ' << Quote(path);
    if (std::system(command.str().c_str()) != 0)
        throw std::runtime_error("ffmpeg failed: " + command.str());
    return path;
}

struct PipeCloser {
    void operator()(std::FILE* pipe) const { pclose(pipe); }
};

// "key=value" lines of ffprobe about the first audio stream, with its packets counted.
inline std::map<std::string, std::string> ProbeAudio(const std::string& path) {
    const std::string command =
        "ffprobe -v error -select_streams a:0 -count_packets -show_entries "
        "stream=codec_name,sample_rate,channels,nb_read_packets -of default=noprint_wrappers=1 " +
        Quote(path);
    std::unique_ptr<std::FILE, PipeCloser> pipe(popen(command.c_str(), "r"));
    std::map<std::string, std::string> values;
    if (!pipe)
        return values;
    char line[256];
    while (std::fgets(line, sizeof line, pipe.get())) {
        std::string text(line);
        if (!text.empty() && text.back() == '\n')
            text.pop_back();
        if (const auto equals = text.find('='); equals != std::string::npos)
            values[text.substr(0, equals)] = text.substr(equals + 1);
    }
    return values;
}

// The playing time of a Layer II file as ffprobe decodes it: its frames of 1152 samples.
inline double Mp2Seconds(const std::map<std::string, std::string>& probe) {
    const auto packets = probe.find("nb_read_packets");
    const auto rate = probe.find("sample_rate");
    if (packets == probe.end() || rate == probe.end())
        return -1.0;
    return std::stod(packets->second) * 1152.0 / std::stod(rate->second);
}

constexpr double kMp2FrameSeconds = 1152.0 / 44100.0;

}  // namespace test_music
