#pragma once

#include <string_view>

enum EditKind : int {
    EDIT_TEXT = 0,
    EDIT_IMAGE,
    EDIT_CROP,
    EDIT_ROTATE_LEFT90,
    EDIT_ROTATE_RIGHT90,
    EDIT_ROTATE180,
    EDIT_FLIP_HORIZONTALLY,
    EDIT_FLIP_VERTICALLY,
};

constexpr int kEditKindCount = EDIT_FLIP_VERTICALLY + 1;

// The project file's element name of an edit kind ("Text", "Image", "Crop", "RotateLeft90", …);
// empty for an unknown kind.
std::string_view EditElementName(int kind);

// One edit of a picture, in the order the user made them. Turns and flips carry nothing but
// their kind; captions, clip-art and crops are subclasses.
class CPictureEdit {
public:
    explicit CPictureEdit(EditKind editKind) : kind(editKind) {}
    virtual ~CPictureEdit() = default;

    EditKind kind;
};
