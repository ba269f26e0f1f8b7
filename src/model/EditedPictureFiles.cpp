/*
 * Names the bitmap an edited picture is saved as, tells whether a folder already holds a file with
 * a given stem, and copies edit records by their kind. Stem is shared by both path functions, so a
 * stem found in a folder matches the name EditedBitmapPath gives.
 */
#include "model/EditedPictureFiles.h"

#include <filesystem>
#include <system_error>

#include "model/CCropEdit.h"
#include "model/CDecorationEdit.h"
#include "model/CTextEdit.h"

namespace EditedPictureFiles {

std::string Stem(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // The first dot is used, not the last: "my.photo.jpg" loses ".pho" and gives "myto.jpg". For
    // "a.b", erase stops at the end and gives "a".
    const std::size_t dot = name.find('.');
    if (dot != std::string::npos)
        name.erase(dot, 4);
    return name;
}

std::string EditedBitmapPath(const std::string& workingFolder, const std::string& sourcePath) {
    return workingFolder + "/temp/" + Stem(sourcePath) + ".bmp";
}

bool FolderHoldsStem(const std::string& folder, const std::string& stem) {
    std::error_code error;
    // The error_code overloads do not throw: a missing or unreadable folder, or an error while
    // iterating, ends the search with false.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file(error) && Stem(it->path().filename().string()) == stem)
            return true;
    return false;
}

std::unique_ptr<CPictureEdit> CopyEdit(const CPictureEdit& edit) {
    switch (edit.kind) {
    case EDIT_TEXT:
        return std::make_unique<CTextEdit>(static_cast<const CTextEdit&>(edit));
    case EDIT_IMAGE:
        return std::make_unique<CDecorationEdit>(static_cast<const CDecorationEdit&>(edit));
    case EDIT_CROP:
        return std::make_unique<CCropEdit>(static_cast<const CCropEdit&>(edit));
    // An unknown kind gives a bare record that carries only the kind.
    default:
        return std::make_unique<CPictureEdit>(edit.kind);
    }
}

}  // namespace EditedPictureFiles
