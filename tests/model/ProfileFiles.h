#pragma once

#include <string>
#include <vector>

// Profile files as the data folder holds them, for tests that read output profiles.
namespace ProfileFiles {

// One parameter element of a profile file; the current value is the first entry.
inline std::string ParamXml(const std::string& name, const std::vector<std::string>& entries) {
    std::string text = "<" + name + " value=\"" + entries.front() + "\" list_index=\"0\" value_list_count=\"" +
                       std::to_string(entries.size()) + "\">\r\n";
    for (const std::string& entry : entries)
        text += "<value_list value=\"" + entry + "\"/>\r\n";
    return text + "</" + name + ">\r\n";
}

// A complete profile file; tests damage it by replacing parts of it.
inline std::string ProfileXml(int listIndex, const std::string& descL, const std::string& frameRate = "29.97") {
    return "<?xml version=\"1.0\"?>\r\n<output_profile>\r\n"
           "<format format=\"mp4\" ext=\"mp4\" desc_s=\"iPod\" desc_l=\"" + descL + "\" list_index=\"" +
           std::to_string(listIndex) + "\"/>\r\n<parameters>\r\n<video>\r\n" +
           ParamXml("codec", {"xvid", "h263"}) + ParamXml("size", {"320x240", "640x480"}) +
           ParamXml("bitrate", {"768", "1500"}) + ParamXml("framerate", {frameRate, "25", "29.97"}) +
           "</video>\r\n<audio>\r\n" + ParamXml("codec", {"aac", "mp3"}) + ParamXml("bitrate", {"128", "64"}) +
           ParamXml("samplerate", {"44100", "22050"}) + ParamXml("channel", {"2 (stereo)", "1 (mono)"}) +
           "</audio>\r\n</parameters>\r\n</output_profile>\r\n";
}

inline std::string GroupXml(int count, const std::vector<std::string>& folders) {
    std::string text = "<av_output_profile_group count=\"" + std::to_string(count) + "\">\r\n";
    for (std::size_t i = 0; i < folders.size(); ++i)
        text += "<group id=\"" + std::to_string(i + 1) + "\" desc=\"Group " + std::to_string(i) + "\" folder=\"" +
                folders[i] + "\"/>\r\n";
    return text + "</av_output_profile_group>\r\n";
}

}  // namespace ProfileFiles
