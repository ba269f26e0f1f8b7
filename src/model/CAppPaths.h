#pragma once

#include <cstdint>
#include <string>

// Paths and preferences of the application; start-up fills them from the folders and the
// reference file.
struct CAppPaths {
    int runTimes = 0;
    std::string workingPath;  // the open project's folder
    std::string appPath;      // the home folder: everything the program writes lives below it
    std::string referenceFile;
    std::string defaultMusicFile;
    std::string projectFile;
    std::string silentAudioFile;
    std::string imageSearchPath;
    std::string defaultImage;
    std::string logFile;
    std::uint8_t isUseNation = 0;
    std::string nationName = "U.S.A";
    int nationTvFormat = 0;
    int tvFormat = 0;
    int aspectRatio = 0;  // 0 = 4:3, 1 = 16:9
    std::uint8_t loopAudio = 1;
    std::uint8_t randomImageEffect = 0;
    std::uint8_t randomTransition = 1;
};
