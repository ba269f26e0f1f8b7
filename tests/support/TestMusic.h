#pragma once

// Music files made with the ffmpeg program for tests, and the playing time of a Layer II file.

#include <cstdlib>
#include <iomanip>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

#include "support/MediaProbe.h"

// A tone of the given length made by ffmpeg; codecArgs picks the codec and its options
// (empty: the one the extension implies).
inline std::string MakeTone(const std::string& path, double seconds, int rate = 44100, int channels = 2,
                            const std::string& codecArgs = "") {
    std::ostringstream command;
    command << std::setprecision(12) << "ffmpeg -nostdin -v error -y -f lavfi -i 'sine=frequency=440:sample_rate="
            << rate << ":duration=" << seconds << "' -ac " << channels << ' ' << codecArgs << ' ' << Quote(path);
    if (std::system(command.str().c_str()) != 0)
        throw std::runtime_error("ffmpeg failed: " + command.str());
    return path;
}

constexpr int kMp2FrameSamples = 1152;
constexpr double kMp2FrameSeconds = kMp2FrameSamples / 44100.0;

// The playing time of a Layer II file as ffprobe decodes it (ProbeStream of "a:0"): its frames
// of 1152 samples.
inline double Mp2Seconds(const std::map<std::string, std::string>& probe) {
    const auto packets = probe.find("nb_read_packets");
    const auto rate = probe.find("sample_rate");
    if (packets == probe.end() || rate == probe.end())
        return -1.0;
    return std::stod(packets->second) * kMp2FrameSamples / std::stod(rate->second);
}
