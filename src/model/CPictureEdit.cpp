/*
 * Maps edit kinds to their project-file element names through a table indexed by EditKind.
 */
#include "model/CPictureEdit.h"

#include <array>

namespace {

// Kept in EditKind order.
constexpr std::array<std::string_view, kEditKindCount> kElementNames{
    "Text", "Image", "Crop", "RotateLeft90", "RotateRight90", "Rotate180", "FlipHorizontally", "FlipVertically"};

}  // namespace

std::string_view EditElementName(int kind) {
    return kind >= 0 && kind < kEditKindCount ? kElementNames[kind] : std::string_view();
}
