#pragma once

#include <string>

// One music file of a slideshow; tracks play one after the other.
class CAudioTrack {
public:
    // tempMp2Path is projectFolder/temp/<file name without extension>.mp2.
    CAudioTrack(const std::string& path, const std::string& projectFolder);

    std::string sourcePath;
    // The file the project names. sourcePath differs from it only while the default music stands
    // in for it because it was missing; saving writes this one, so the project keeps its music.
    std::string chosenPath;
    std::string fileName;
    std::string tempMp2Path;
    int startSeconds = 0;
    std::string startText = "00:00:00";
    int durationSeconds = 0;
    std::string durationText = "00:00:00";

    void SetStart(int seconds);
    // The converted copy goes to folder/<file name without extension>.mp2.
    void SetTempFolder(const std::string& folder);
    void SetDuration(int seconds);
};
