#pragma once

#include <string>
#include <vector>

class CProject;

// One slideshow per folder from the picture files directly inside it, named after the folder.
class FolderImport {
public:
    struct Outcome {
        int slideshowsMade = 0;
        bool overCapacity = false;
    };

    // The picture files of the folder (not of its sub-folders) in listing order.
    static std::vector<std::string> PictureFilesIn(const std::string& folder);
    // The folder's last path component, with "+" appended while a slideshow has that name; empty
    // when no free name comes of it.
    static std::string FreeName(const CProject& project, const std::string& folder);
    // Imports the folders in order and stops at the first that passes the capacity limit, after
    // saying so.
    static Outcome Run(CProject& project, const std::vector<std::string>& folders);

private:
    static bool ImportFolder(CProject& project, const std::string& folder, bool& overCapacity);
};
