#pragma once

#include <QFont>
#include <QImage>

#include <vector>

class CPictureItem;
class QPainter;

// Draws one cell of the strip: its number, and for a picture the start time, the transition's
// icon (or its name until the icons are known) and duration, the framed thumbnail and the
// display duration; the selection, the gold drop bar and the transition highlight on top.
class ImageLineCellPainter {
public:
    enum DropBar { BAR_NONE, BAR_BEFORE, BAR_AFTER };

    struct Cell {
        int index = 0;
        const CPictureItem* picture = nullptr;  // nullptr: an empty cell
        bool selected = false;
        DropBar bar = BAR_NONE;
        bool highlighted = false;
    };

    // `placeholder`: what a picture shows until its thumbnail is made.
    explicit ImageLineCellPainter(QImage placeholder);

    // Icons by catalogue row, scaled once here to the icon's place.
    void SetTransitionIcons(const std::vector<QImage>& icons);
    // Draws the cell with its top-left corner at x.
    void Paint(QPainter& painter, int x, const Cell& cell) const;

private:
    void PaintPicture(QPainter& painter, const CPictureItem& picture) const;
    void PaintTransition(QPainter& painter, int type) const;

    QFont font;
    QFont smallFont;  // a transition's name in place of its icon
    QImage placeholder;
    std::vector<QImage> icons;
};
