/*
 * Holds a picture file twice: at its own size and scaled to fit the view. Every turn, mirror and
 * crop is applied to both, and the view is refitted after quarter turns. scale converts view
 * pixels to full-picture pixels, which is how a crop frame drawn on the view reaches the full
 * picture.
 */
#include "ui/picture/CanvasPictures.h"

#include "model/CCropEdit.h"
#include "model/PictureFiles.h"
#include "ui/picture/ViewFit.h"

int CanvasPictures::FormatOfPath(const std::string& path) { return PictureFiles::ImageTypeOfExtension(path); }

bool CanvasPictures::Load(const std::string& path) {
    // Cleared first, so a failed read leaves nothing loaded.
    Clear();
    if (!full.Load(path, FormatOfPath(path)))
        return false;
    const ViewFit fit = ViewFit::Of(full.GetWidth(), full.GetHeight());
    scale = fit.scale;
    // The view is the same file scaled; copying spares a second decode.
    view = full;
    // Resampled only when the fit differs from the file's size; if resampling fails, both pictures
    // are emptied.
    if ((int(view.GetWidth()) != fit.width || int(view.GetHeight()) != fit.height) &&
        !view.Resample(fit.width, fit.height, 0)) {
        Clear();
        return false;
    }
    return true;
}

void CanvasPictures::Clear() {
    full.Destroy();
    view.Destroy();
    scale = 1.0f;
}

bool CanvasPictures::Apply(EditKind kind) {
    if (!Loaded())
        return false;
    switch (kind) {
    case EDIT_ROTATE180:
        return full.Rotate180() && view.Rotate180();
    case EDIT_FLIP_HORIZONTALLY:
        return full.Flip() && view.Flip();
    case EDIT_FLIP_VERTICALLY:
        return full.Mirror() && view.Mirror();
    case EDIT_ROTATE_LEFT90:
        // A quarter turn swaps width and height, so Refit computes the fit and scale again.
        if (!full.RotateLeft() || !view.RotateLeft())
            return false;
        Refit();
        return true;
    case EDIT_ROTATE_RIGHT90:
        if (!full.RotateRight() || !view.RotateRight())
            return false;
        Refit();
        return true;
    default:
        return false;
    }
}

bool CanvasPictures::ApplyEdit(const CPictureEdit& edit) {
    if (edit.kind != EDIT_CROP)
        return Apply(edit.kind);
    // The crop record's frame is passed as view pixels, like Crop's own arguments.
    const auto& frame = static_cast<const CCropEdit&>(edit);
    return Crop(frame.left, frame.top, frame.right, frame.bottom);
}

void CanvasPictures::Refit() {
    const ViewFit fit = ViewFit::Of(full.GetWidth(), full.GetHeight());
    scale = fit.scale;
    if (int(view.GetWidth()) != fit.width || int(view.GetHeight()) != fit.height)
        view.Resample(fit.width, fit.height, 0);
}

bool CanvasPictures::Crop(int left, int top, int right, int bottom) {
    if (!Loaded())
        return false;
    // Both cuts are made aside first, so a frame that comes out empty on one picture leaves the
    // two pictures matching.
    CxImage croppedView, croppedFull;
    if (!view.Crop(left, top, right, bottom, &croppedView))
        return false;
    // The full picture's frame is the view frame times scale, truncated: at scale 2.5 the frame
    // 10, 20, 101, 80 becomes 25, 50, 252, 200.
    if (!full.Crop(long(float(left) * scale), long(float(top) * scale), long(float(right) * scale),
                   long(float(bottom) * scale), &croppedFull))
        return false;
    view = std::move(croppedView);
    full = std::move(croppedFull);
    return true;
}
