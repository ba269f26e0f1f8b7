#pragma once

// What ffprobe reads from the media files that tests make: streams, packets and where they end.

#include <map>
#include <string>
#include <utility>
#include <vector>

// The text quoted for the shell.
std::string Quote(const std::string& text);
// What a shell command writes to its standard output.
std::string CommandOutput(const std::string& command);
// "key=value" of ffprobe about one stream ("v:0", "a:0") with its frames and packets counted;
// empty when the file has no such stream.
std::map<std::string, std::string> ProbeStream(const std::string& path, const std::string& stream);
// The start and length of every packet of one stream ("v:0", "a:0"), in seconds.
std::vector<std::pair<double, double>> Packets(const std::string& path, const std::string& stream);
// Where the audio ends, in seconds of the file's clock.
double AudioEnd(const std::string& path);
// Where the last frame of the video ends; some containers keep no frame durations.
double VideoEnd(const std::string& path, double frameSeconds);
// The length of one frame at an ffprobe rate such as "30000/1001"; 0 for a rate it cannot read.
double FrameSeconds(const std::string& rate);
