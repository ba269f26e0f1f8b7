#pragma once

#include <filesystem>

// Where Vistamo finds its resources and where it writes. The data folder holds the read-only
// resources and the modules; the home folder everything the program writes (preferences, run log,
// project folders).
class AppFolders {
public:
    // The folder of the running executable.
    static std::filesystem::path ProgramFolder();
    // $VISTAMO_DATA when set; else the program folder when it holds "profile"; else
    // ../share/vistamo beside the program folder.
    static std::filesystem::path DataFolder();
    // $VISTAMO_HOME when set; else $XDG_DATA_HOME/vistamo; else ~/.local/share/vistamo.
    // Created when missing.
    static std::filesystem::path HomeFolder();
    // Where the user keeps pictures: the desktop's pictures folder, else the user's home.
    static std::filesystem::path PicturesFolder();
};
