#pragma once

#include "model/CPictureEdit.h"

// The part of the picture that is kept.
class CCropEdit final : public CPictureEdit {
public:
    CCropEdit() : CPictureEdit(EDIT_CROP) {}

    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};
