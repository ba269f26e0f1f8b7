/*
 * Runs the Add Slideshow command. It creates a slideshow under the next name, gives it the default
 * music, lets the user pick pictures, and keeps the slideshow only when at least one picture
 * stays. AddChosenPictures adds each file through the slideshow editor and removes the last
 * picture again when the project's length check reports oversize. On every outcome, including a
 * refused name or a cancelled dialog, the observer is told that slideshows and size changed, and
 * the project is renumbered.
 */
#include "model/ProjectCommands.h"

#include <filesystem>

#include "model/CProject.h"
#include "model/CSlideshowEditor.h"
#include "model/ProjectObserver.h"
#include "model/RunLog.h"
#include "model/TrackList.h"
#include "platform/FileChooser.h"
#include "platform/Prompter.h"

namespace {

// Every format the image container reads is offered, not only the classic ones.
const std::vector<FileFilter> kPictureFilters = {
    {"Supported files",
     "*.bmp;*.gif;*.jpg;*.jpeg;*.png;*.ico;*.tif;*.tiff;*.wmf;*.emf;*.heic;*.heif;*.avif;*.webp;*.tga;*.pcx;"
     "*.jp2;*.j2k;*.jpc;*.j2c;*.pgx;*.ras;*.pnm;*.pgm;*.ppm;*.wbmp"},
    {"BMP files", "*.bmp"},
    {"GIF files", "*.gif"},
    {"JPG files", "*.jpg;*.jpeg"},
    {"PNG files", "*.png"},
    {"TIF files", "*.tif;*.tiff"},
    {"ICON files", "*.ico"},
    {"WMF EMF files", "*.wmf;*.emf"},
};

// Adds the chosen pictures in order; a picture that would make the project oversize is taken out
// again. True when the slideshow ends up with pictures.
bool AddChosenPictures(CProject& project, CSlideshow& slideshow, const std::vector<std::string>& files) {
    CSlideshowEditor editor(project, slideshow);
    for (const std::string& file : files) {
        // The search folder follows each chosen file, even one that is then refused, so the next
        // dialog opens where the last picture came from.
        project.paths.imageSearchPath = std::filesystem::path(file).parent_path().string();
        // A non-zero result skips the length check and the removal for this file.
        if (editor.AddPicture(file, project.setting) != 0)
            continue;
        // The length is recomputed after every picture, so the picture that tips the project over
        // is the one removed, at the last index.
        project.CheckLength();
        if (project.IsOversize())
            editor.RemovePicture(slideshow.PictureCount() - 1);
    }
    return slideshow.PictureCount() > 0;
}

}  // namespace

const std::vector<FileFilter>& PictureFileFilters() { return kPictureFilters; }

int AddSlideshowWithPictures(CProject& project) {
    int result = 1;
    const std::string name = project.NextSlideshowName();
    if (project.AddSlideshow(name) != 0) {
        Prompter::Current().Query("Slideshow name conflict or is NULL!", PromptButtons::Ok);
    } else {
        CSlideshow& slideshow = project.Slideshow(project.currentSlideshow);
        AttachDefaultMusic(project, slideshow);
        const std::vector<std::string> files =
            FileChooser::Current().OpenFiles("Add Pictures", project.paths.imageSearchPath, kPictureFilters);
        if (!files.empty() && AddChosenPictures(project, slideshow, files)) {
            WriteLog("Add Slideshow named " + name);
            project.modified = 1;
            result = 0;
        } else {
            project.RemoveSlideshow(project.currentSlideshow);
        }
    }
    ProjectObserver::Current().SlideshowsChanged();
    ProjectObserver::Current().SizeChanged();
    // Runs after the notifications on both the kept and the removed path.
    project.Renumber();
    return result;
}
