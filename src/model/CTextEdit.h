#pragma once

#include <cstdint>
#include <string>

#include "model/CPlacedEdit.h"

// A caption burned into the picture.
class CTextEdit final : public CPlacedEdit {
public:
    CTextEdit() : CPlacedEdit(EDIT_TEXT) {}

    std::string text;
    std::string fontDesc;  // the complete font description the dialog chose; empty when read from a project file
    std::string faceName;
    int fontHeight = 0;
    int fontWeight = 0;
    std::uint8_t fontItalic = 0;
    std::uint8_t fontOutline = 0;  // drawn with a contrasting rim so it reads on any photo
    std::uint32_t fontColor = 0;  // 0x00BBGGRR
};
