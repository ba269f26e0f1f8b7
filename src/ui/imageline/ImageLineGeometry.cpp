/*
 * Turns counts and pixel positions into cells of the strip, using the fixed cell size and part
 * rectangles.
 */
#include "ui/imageline/ImageLineGeometry.h"

#include <algorithm>

int ImageLineGeometry::CellCount(bool hasSlideshow, int pictureCount, int visibleCells) {
    if (!hasSlideshow)
        return visibleCells;
    // For 5 pictures with 4 visible cells this gives 7. For 1 picture it gives 6. When
    // pictureCount + 2 equals visibleCells, it also gives visibleCells + 2.
    return pictureCount + 2 > visibleCells ? pictureCount + 2 : visibleCells + 2;
}

int ImageLineGeometry::CellAt(int x, int width, int scrollIndex, int cellCount) {
    const int lastShown = std::min(scrollIndex + VisibleCells(width) - 1, cellCount - 1);
    if (x < 0)
        return std::min(scrollIndex, lastShown);
    if (x >= width)
        return lastShown;
    // For example, x = 300 with scrollIndex 2 gives 300 / 138 = 2, so cell 4, capped at lastShown.
    return std::min(x / kCellWidth + scrollIndex, lastShown);
}

ImageLineGeometry::Column ImageLineGeometry::ColumnAt(QPoint pointInCell) {
    if (kTransitionColumn.contains(pointInCell))
        return COLUMN_TRANSITION;
    if (kPictureColumn.contains(pointInCell))
        return COLUMN_PICTURE;
    return COLUMN_NONE;
}
