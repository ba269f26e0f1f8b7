/*
 * Turns folders into slideshows. Each folder's picture files are listed by extension, a free
 * slideshow name is found, and pictures are added one at a time. Any picture that pushes the
 * project over its size is taken out again, and the slideshow is dropped if no picture stayed. Run
 * repeats this per folder and stops, after a notice, once a folder has gone over capacity.
 */
#include "ui/editor/FolderImport.h"

#include <algorithm>
#include <filesystem>
#include <string_view>

#include "model/CProject.h"
#include "model/CSlideshowEditor.h"
#include "model/TrackList.h"
#include "platform/Prompter.h"

namespace fs = std::filesystem;

namespace {

// Compared in lower case and without the leading dot.
constexpr std::string_view kPictureExtensions[] = {"bmp", "gif", "jpg", "jpeg", "png",
                                                   "tif", "tiff", "ico", "wmf", "emf"};

// For example "Photo.JPG" gives ".JPG", then "JPG", then "jpg", which matches. A file with no
// extension or a bare "." fails the size check.
bool HasPictureExtension(const fs::path& path) {
    std::string extension = path.extension().string();
    if (extension.size() < 2)
        return false;
    extension.erase(0, 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::find(std::begin(kPictureExtensions), std::end(kPictureExtensions), extension) !=
           std::end(kPictureExtensions);
}

// An exact, case-sensitive comparison with each existing slideshow name.
bool NameTaken(const CProject& project, const std::string& name) {
    return std::any_of(project.slideshows.begin(), project.slideshows.end(),
                       [&](const auto& slideshow) { return slideshow->name == name; });
}

}  // namespace

// Looks only at the folder's direct entries. A listing error ends the loop and keeps what was
// collected so far. An entry whose type cannot be read counts as not a regular file and is
// skipped.
std::vector<std::string> FolderImport::PictureFilesIn(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code typeError;
        if (it->is_regular_file(typeError) && HasPictureExtension(it->path()))
            files.push_back(it->path().string());
    }
    // A folder listing comes in no particular order on Linux; by name is what a user sees.
    std::sort(files.begin(), files.end());
    return files;
}

// Only the first kNameLimit characters are compared. For example, if "Trip" is taken, the name
// tried next is "Trip+", then "Trip++". A name that is still taken at the limit length yields an
// empty result.
std::string FolderImport::FreeName(const CProject& project, const std::string& folder) {
    std::string name = folder;
    if (!folder.empty() && folder.back() != '/')
        name = fs::path(folder).filename().string();
    // Names are cut to 15 characters, so past that length appending cannot help any more.
    while (NameTaken(project, name.substr(0, CSlideshow::kNameLimit))) {
        if (name.size() >= CSlideshow::kNameLimit)
            return {};
        name += '+';
    }
    return name;
}

// Returns true only when a slideshow was added and kept at least one picture. It fails with no
// pictures, no free name, the slideshow limit reached, or a non-zero result from AddSlideshow.
// overCapacity is only ever set to true here, never cleared.
bool FolderImport::ImportFolder(CProject& project, const std::string& folder, bool& overCapacity) {
    const std::vector<std::string> files = PictureFilesIn(folder);
    if (files.empty())
        return false;
    const std::string name = FreeName(project, folder);
    if (name.empty() || project.SlideshowCount() >= CProject::kSlideshowLimit || project.AddSlideshow(name) != 0)
        return false;
    // Relies on AddSlideshow having put the new slideshow last.
    CSlideshow& slideshow = project.Slideshow(project.SlideshowCount() - 1);
    CSlideshowEditor editor(project, slideshow);
    for (const std::string& file : files) {
        // A picture that fails to add is skipped; the next file is tried.
        if (editor.AddPicture(file, project.setting) != 0)
            continue;
        project.CheckLength();
        // The picture that made the project oversize is removed again. The loop still tries the
        // remaining files, and each of them can be removed the same way.
        if (project.IsOversize()) {
            editor.RemovePicture(slideshow.PictureCount() - 1);
            overCapacity = true;
        }
    }
    // If every picture failed or was removed, the slideshow it created is deleted again.
    if (slideshow.PictureCount() == 0) {
        project.RemoveSlideshow(project.SlideshowCount() - 1);
        return false;
    }
    AttachDefaultMusic(project, slideshow);
    return true;
}

// Example: with folders A, B and C, where B overflows but keeps 3 pictures, slideshowsMade is 2
// and C is never tried.
FolderImport::Outcome FolderImport::Run(CProject& project, const std::vector<std::string>& folders) {
    Outcome outcome;
    for (const std::string& folder : folders) {
        if (ImportFolder(project, folder, outcome.overCapacity))
            ++outcome.slideshowsMade;
        if (outcome.overCapacity) {
            Prompter::Current().Notice("Add too many images then output disk can contain!");
            break;
        }
    }
    return outcome;
}
