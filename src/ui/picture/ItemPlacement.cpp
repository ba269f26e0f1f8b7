#include "ui/picture/ItemPlacement.h"

#include <algorithm>

namespace ItemPlacement {

QRect CaptionBox(int w, int h, int n) {
    const int columns = w / 110;
    if (columns < 2) {
        // Too narrow for the grid: one column at the left, stacked upward from the bottom.
        const int rows = std::max(1, (h - 20) / 20);
        return QRect(0, std::max(0, h - 20 - (n % rows) * 20), std::min(100, std::max(1, w)), 16);
    }
    const int spacing = (w % 110 + 110) / columns;
    const int perRow = columns - 1;
    const int column = n % perRow, row = n / perRow, rows = 30 / perRow;
    return QRect(spacing + column * (spacing + 110), std::max(0, h + (row - rows) * 20 - 20), 100, 16);
}

QRect ClipArtBox(int w, int h, int n) {
    const int perRow = w / 60 - 1;
    if (perRow < 1) {
        // Too narrow for the grid: one column, stacked downward.
        const int rows = std::max(1, (h - 26) / 60);
        return QRect(0, (n % rows) * 60, 60, 60);
    }
    const int spacing = (w % 60 + 60) / (w / 60);
    const int column = n % perRow, row = n / perRow;
    return QRect(spacing + column * (spacing + 60), row * (spacing + 60), 60, 60);
}

}  // namespace ItemPlacement
