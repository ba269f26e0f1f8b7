#include "ui/picture/PictureSaver.h"

#include <filesystem>
#include <system_error>

#include "image/ImageFormat.h"
#include "model/CPictureItem.h"
#include "model/EditedPictureFiles.h"
#include "model/PictureFiles.h"
#include "ui/picture/CanvasItems.h"
#include "ui/picture/CanvasPictures.h"

namespace {
constexpr int kEditorThumbnailSize = 1;
}

bool PictureSaver::Save(CPictureItem& picture, const std::string& workingFolder, const CanvasPictures& pictures,
                        const std::vector<std::unique_ptr<CPictureEdit>>& pending, const CanvasItems& items,
                        std::string& target) {
    target = EditedPictureFiles::EditedBitmapPath(workingFolder, picture.originalFile);
    if (!pictures.Loaded())
        return false;
    std::vector<std::unique_ptr<CPictureEdit>> edits;
    for (const auto& edit : pending)
        edits.push_back(EditedPictureFiles::CopyEdit(*edit));
    // Burned into a copy: the canvas goes on editing the clean picture, and a later save must not
    // find the captions already in it.
    CxImage burned = pictures.Full();
    for (const auto& item : items.All()) {
        edits.push_back(item->Record());
        item->BurnInto(burned, pictures.Scale());
    }
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(target).parent_path(), error);
    // The container writes beside the target and renames, so the renderer never reads half a file.
    if (!burned.Save(target, CXIMAGE_FORMAT_BMP))
        return false;
    picture.editedFile = target;
    picture.renderFile = target;
    picture.captionFonts = 1;
    picture.edited = 1;
    picture.edits = std::move(edits);
    picture.brightnessPos = 0;
    picture.contrastPos = 0;
    picture.sharpenTimes = 0;
    picture.softenTimes = 0;
    PictureFiles::MakeThumbnail(picture, kEditorThumbnailSize, true);
    return true;
}
