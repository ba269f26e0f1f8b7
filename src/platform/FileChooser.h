#pragma once

#include <string>
#include <vector>

// One entry of a file dialog's type list: "JPG files" with "*.jpg;*.jpeg".
struct FileFilter {
    std::string description;
    std::string patterns;
};

// The file dialogs. The application installs one that shows Qt dialogs, tests one that answers
// from a script; without one every dialog is cancelled.
class FileChooser {
public:
    virtual ~FileChooser() = default;
    // The chosen files; empty when cancelled.
    virtual std::vector<std::string> OpenFiles(const std::string& title, const std::string& startFolder,
                                               const std::vector<FileFilter>& filters) = 0;
    // The chosen path; empty when cancelled.
    virtual std::string SaveFile(const std::string& title, const std::string& startPath,
                                 const std::vector<FileFilter>& filters) = 0;
    virtual std::string ChooseFolder(const std::string& title, const std::string& startFolder) = 0;

    static FileChooser& Current();
    // The chooser stays owned by the caller; nullptr puts the cancelling one back.
    static void Install(FileChooser* chooser);
};
