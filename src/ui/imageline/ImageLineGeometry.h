#pragma once

#include <QPoint>
#include <QRect>

// Where everything sits in the strip: the parts of a 138 × 100 cell, how many cells a width
// holds, and which cell and column a point falls on.
class ImageLineGeometry {
public:
    static constexpr int kCellWidth = 138;
    static constexpr int kCellHeight = 100;

    static constexpr QRect kNumber{51, 1, 32, 13};
    static constexpr QRect kStartTime{84, 1, 53, 13};
    static constexpr QRect kTransitionIcon{6, 25, 40, 30};
    static constexpr QRect kTransitionDuration{6, 56, 40, 13};
    static constexpr QRect kThumbnail{54, 17, 80, 60};
    static constexpr QRect kDisplayDuration{54, 78, 80, 13};
    static constexpr QRect kTransitionColumn{0, 0, 50, 100};
    static constexpr QRect kPictureColumn{51, 0, 87, 100};
    // The in-place edit box covers a duration's text grown by this much on every side.
    static constexpr int kEditMargin = 2;

    enum Column { COLUMN_NONE, COLUMN_TRANSITION, COLUMN_PICTURE };

    // Cells that fit the width, a partly shown one included.
    static int VisibleCells(int width) { return width / kCellWidth + 1; }
    // Cells of the strip: every picture and two empty ones, or at least a screenful and two.
    static int CellCount(bool hasSlideshow, int pictureCount, int visibleCells);
    // The cell under x; left of the strip the first shown cell, beyond its right edge the last.
    static int CellAt(int x, int width, int scrollIndex, int cellCount);
    static Column ColumnAt(QPoint pointInCell);
    // A part's rectangle in the strip for the cell drawn at `slot` (0 = first shown).
    static QRect InSlot(const QRect& part, int slot) { return part.translated(slot * kCellWidth, 0); }
};
