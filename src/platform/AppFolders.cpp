/*
 * Resolves the program, data, home and pictures folders from environment variables, the
 * executable's location and the desktop's standard paths, moving to the next source when one is
 * empty or absent.
 */
#include "platform/AppFolders.h"

#include <QStandardPaths>

#include <cstdlib>
#include <system_error>

namespace fs = std::filesystem;

namespace {

fs::path FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable and an empty one both give an empty path, which callers test to fall
    // through to the next source.
    return value && *value ? fs::path(value) : fs::path();
}

}  // namespace

fs::path AppFolders::ProgramFolder() {
    std::error_code error;
    // On Linux /proc/self/exe links to the running executable; when the link cannot be read, the
    // current working folder is used instead.
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::current_path() : exe.parent_path();
}

fs::path AppFolders::DataFolder() {
    if (fs::path data = FromEnvironment("VISTAMO_DATA"); !data.empty())
        return data;
    const fs::path program = ProgramFolder();
    if (fs::is_directory(program / "profile"))
        return program;
    return (program.parent_path() / "share" / "vistamo").lexically_normal();
}

fs::path AppFolders::HomeFolder() {
    fs::path home = FromEnvironment("VISTAMO_HOME");
    if (home.empty()) {
        if (fs::path xdg = FromEnvironment("XDG_DATA_HOME"); !xdg.empty())
            home = xdg / "vistamo";
        else
            home = FromEnvironment("HOME") / ".local" / "share" / "vistamo";
    }
    std::error_code ignored;
    // Creation errors are ignored, so the path is returned even when the folder could not be made.
    fs::create_directories(home, ignored);
    return home;
}

fs::path AppFolders::PicturesFolder() {
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!pictures.isEmpty() && fs::is_directory(pictures.toStdString()))
        return pictures.toStdString();
    return FromEnvironment("HOME");
}
