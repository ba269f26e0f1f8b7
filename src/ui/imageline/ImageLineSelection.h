#pragma once

#include <vector>

// Which cells of the strip are selected, and the range the current mouse gesture selects: from
// its anchor to its current cell, pictures only, replacing what the same gesture selected before.
class ImageLineSelection {
public:
    // Keeps the flags of cells that still exist; cells from pictureCount on never stay selected.
    void Resize(int cellCount, int pictureCount);
    void Clear();
    void SelectAll();
    void Select(int cell);
    bool IsSelected(int cell) const;
    bool Empty() const;
    // Selected cells in ascending order.
    std::vector<int> Indexes() const;
    void SetIndexes(const std::vector<int>& cells);

    // A press on `cell` starting a range; `extend` keeps other selections (Ctrl), `fromFirst`
    // anchors the range at the first selected cell and clears the rest (Shift).
    void BeginRange(int cell, bool extend, bool fromFirst);
    // The gesture's current cell moves to `cell`.
    void ExtendRange(int cell);
    int Anchor() const { return anchor; }

private:
    void ApplyRange(int current);
    void SetRange(int first, int last, bool on);

    std::vector<char> selected;
    int pictures = 0;
    int anchor = -1;
    int rangeFirst = 0, rangeLast = -1;  // what the gesture selected last
};
