/*
 * Computes the first shown cell for scroll-bar moves, deletions and drops.
 */
#include "ui/imageline/ImageLineScroll.h"

#include <algorithm>

#include "ui/imageline/ImageLineGeometry.h"

int ImageLineScroll::FromPosition(int position, int cellCount, int visibleCells) {
    position = std::clamp(position, 0, cellCount * ImageLineGeometry::kCellWidth);
    // For example, position 400 with 10 cells and 4 visible gives 400 / 138 = 2, then min(2, 6) =
    // 2.
    return std::max(0, std::min(position / ImageLineGeometry::kCellWidth, cellCount - visibleCells));
}

int ImageLineScroll::AfterDelete(int scrollIndex, int firstDeleted) {
    return std::max(0, std::min(scrollIndex, firstDeleted) - 1);
}

int ImageLineScroll::AfterDrop(int scrollIndex, int target, int moved, int landed, int cellCount, int visibleCells) {
    // With scroll 4, target 5, 3 moved, landed 8 and 4 visible, 1 < 3 applies, giving 8 - 3 = 5.
    if (target - scrollIndex < moved)
        return std::max(0, landed - (visibleCells < moved ? visibleCells - 1 : moved));
    return std::clamp(landed + scrollIndex - target, 0, std::max(0, cellCount - visibleCells));
}
