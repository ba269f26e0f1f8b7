#pragma once

// Where the strip's first shown cell goes: after the scroll bar moves, after pictures are deleted
// and after a dropped block lands.
class ImageLineScroll {
public:
    // The scroll bar's pixel position to a first shown cell.
    static int FromPosition(int position, int cellCount, int visibleCells);
    // Deleting pictures from `firstDeleted` on.
    static int AfterDelete(int scrollIndex, int firstDeleted);
    // `moved` pictures dropped on cell `target` (shown from `scrollIndex`) now end at `landed`,
    // the index the move reported.
    static int AfterDrop(int scrollIndex, int target, int moved, int landed, int cellCount, int visibleCells);
};
