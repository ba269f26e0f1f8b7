/*
 * Keeps one flag per cell, plus the pictures count that limits selection. Mouse gestures go
 * through BeginRange, then ExtendRange, and both end in ApplyRange. ApplyRange first clears the
 * gesture's previous range and then sets the new range from the anchor.
 */
#include "ui/imageline/ImageLineSelection.h"

#include <algorithm>

void ImageLineSelection::Resize(int cellCount, int pictureCount) {
    pictures = pictureCount;
    // Existing flags are kept; new cells start as 0.
    selected.resize(std::size_t(std::max(cellCount, 0)), 0);
    for (std::size_t i = std::size_t(std::max(pictureCount, 0)); i < selected.size(); ++i)
        selected[i] = 0;
    // Resetting the remembered range keeps the next ApplyRange from clearing a range that belongs
    // to an earlier layout.
    rangeFirst = 0;
    rangeLast = -1;
}

void ImageLineSelection::Clear() { std::fill(selected.begin(), selected.end(), 0); }

void ImageLineSelection::SelectAll() {
    for (int i = 0; i < pictures && i < int(selected.size()); ++i)
        selected[std::size_t(i)] = 1;
}

void ImageLineSelection::Select(int cell) {
    if (cell >= 0 && cell < pictures && cell < int(selected.size()))
        selected[std::size_t(cell)] = 1;
}

bool ImageLineSelection::IsSelected(int cell) const {
    return cell >= 0 && cell < int(selected.size()) && selected[std::size_t(cell)];
}

bool ImageLineSelection::Empty() const { return std::find(selected.begin(), selected.end(), 1) == selected.end(); }

std::vector<int> ImageLineSelection::Indexes() const {
    std::vector<int> cells;
    for (std::size_t i = 0; i < selected.size(); ++i)
        if (selected[i])
            cells.push_back(int(i));
    return cells;
}

void ImageLineSelection::SetIndexes(const std::vector<int>& cells) {
    Clear();
    for (const int cell : cells)
        Select(cell);
}

void ImageLineSelection::BeginRange(int cell, bool extend, bool fromFirst) {
    rangeFirst = 0;
    rangeLast = -1;
    if (fromFirst) {
        const std::vector<int> cells = Indexes();
        // With Shift and nothing selected, the pressed cell itself becomes the anchor.
        anchor = cells.empty() ? cell : cells.front();
        Clear();
    } else {
        anchor = cell;
        if (!extend)
            Clear();
    }
    ApplyRange(cell);
}

void ImageLineSelection::ExtendRange(int cell) {
    // The anchor is -1 only until the first BeginRange, so ExtendRange does nothing before a
    // press.
    if (anchor >= 0)
        ApplyRange(cell);
}

void ImageLineSelection::ApplyRange(int current) {
    // For example, with anchor 2, dragging to 5 sets 2 to 5. Moving back to 3 clears 2 to 5 and
    // then sets 2 to 3.
    SetRange(rangeFirst, rangeLast, false);
    rangeFirst = std::min(anchor, current);
    rangeLast = std::max(anchor, current);
    SetRange(rangeFirst, rangeLast, true);
}

void ImageLineSelection::SetRange(int first, int last, bool on) {
    // The end is capped at the last picture and the last cell, and first is raised to 0, so empty
    // cells and negative indexes are never written.
    const int end = std::min({last, pictures - 1, int(selected.size()) - 1});
    for (int i = std::max(first, 0); i <= end; ++i)
        selected[std::size_t(i)] = on ? 1 : 0;
}
