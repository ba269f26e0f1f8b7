#pragma once

#include <QString>

#include "platform/FileChooser.h"

// The file and folder dialogs of Qt, shown on the user-interface thread. Installed for its
// lifetime.
class QtFileChooser final : public FileChooser {
public:
    QtFileChooser();
    ~QtFileChooser() override;

    std::vector<std::string> OpenFiles(const std::string& title, const std::string& startFolder,
                                       const std::vector<FileFilter>& filters) override;
    std::string SaveFile(const std::string& title, const std::string& startPath,
                         const std::vector<FileFilter>& filters) override;
    std::string ChooseFolder(const std::string& title, const std::string& startFolder) override;

    // "Project Files (*.prg)" for the dialog's type list, one entry per line.
    static QString FilterText(const std::vector<FileFilter>& filters);
};
