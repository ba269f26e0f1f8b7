#pragma once

#include <string>

#include "model/CPlacedEdit.h"

// A clip-art picture pasted over the picture.
class CDecorationEdit final : public CPlacedEdit {
public:
    CDecorationEdit() : CPlacedEdit(EDIT_IMAGE) {}

    std::string imageFile;
};
