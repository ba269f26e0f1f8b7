/*
 * Keeps the installed file chooser in an atomic pointer. It starts at a chooser that answers every
 * dialog as cancelled with an empty result.
 */
#include "platform/FileChooser.h"

#include <atomic>

namespace {

class CancellingChooser final : public FileChooser {
public:
    std::vector<std::string> OpenFiles(const std::string&, const std::string&, const std::vector<FileFilter>&) override {
        return {};
    }
    std::string SaveFile(const std::string&, const std::string&, const std::vector<FileFilter>&) override { return {}; }
    std::string ChooseFolder(const std::string&, const std::string&) override { return {}; }
};

CancellingChooser cancelling;
std::atomic<FileChooser*> installed{&cancelling};

}  // namespace

FileChooser& FileChooser::Current() {
    return *installed.load();
}

void FileChooser::Install(FileChooser* chooser) {
    // Passing nullptr restores the cancelling chooser, so Current never dereferences null.
    installed.store(chooser ? chooser : &cancelling);
}
