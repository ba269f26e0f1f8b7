#pragma once

#include <string>

#include "image/CxImage.h"
#include "model/CPictureEdit.h"

// The two pictures of the canvas: the view picture fitted to the view area and the full picture
// at its own resolution, which receives every geometric edit the view picture receives.
class CanvasPictures {
public:
    // Reads the file into both pictures and fits the view; false (and both emptied) when it
    // cannot be read.
    bool Load(const std::string& path);
    void Clear();
    bool Loaded() const { return full.IsValid() && view.IsValid(); }

    // A turn or mirror of kinds 3 to 7 on both pictures; the quarter turns refit the view.
    bool Apply(EditKind kind);
    // A stored turn, mirror or crop; false for one that fails or is of another kind.
    bool ApplyEdit(const CPictureEdit& edit);
    // Cuts both pictures to the frame, given in view pixels; false and nothing changed when
    // either cut fails.
    bool Crop(int left, int top, int right, int bottom);

    int ViewWidth() const { return int(view.GetWidth()); }
    int ViewHeight() const { return int(view.GetHeight()); }
    float Scale() const { return scale; }
    const CxImage& View() const { return view; }
    const CxImage& Full() const { return full; }

    // The format number the dialog reads a file name's extension as; files the extension does not
    // name are told apart by their content.
    static int FormatOfPath(const std::string& path);

private:
    void Refit();

    CxImage full;
    CxImage view;
    float scale = 1.0f;
};
