#pragma once

#include "model/CPictureEdit.h"

// An edit placed in a rectangle of the edited picture (pixels: left, top, width, height).
class CPlacedEdit : public CPictureEdit {
public:
    using CPictureEdit::CPictureEdit;

    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
};
