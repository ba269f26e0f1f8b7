#pragma once

#include <QScrollBar>

// The strip's horizontal scroll bar (id 1313), in pixels: a line is one cell, a page three cells;
// the range is the whole strip and the thumb a 414th of it.
class ImageLineScrollBar : public QScrollBar {
    Q_OBJECT
public:
    static constexpr int kId = 1313;
    static constexpr int kLineStep = 138;
    static constexpr int kPageStep = 414;

    explicit ImageLineScrollBar(QWidget* parent);

    void SetCellCount(int cellCount);
    // Shows the first shown cell without reporting a move.
    void ShowIndex(int scrollIndex);
};
