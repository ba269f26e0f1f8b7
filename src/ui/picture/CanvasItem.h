#pragma once

#include <QPoint>
#include <QRect>

#include <memory>

class CPictureEdit;
class CxImage;
class QPainter;

// A caption or clip-art floating over the canvas's view, with its box in view pixels.
class CanvasItem {
public:
    enum Kind { CAPTION = 0, CLIP_ART = 1 };

    virtual ~CanvasItem() = default;
    virtual Kind ItemKind() const = 0;
    virtual std::unique_ptr<CanvasItem> Copy() const = 0;
    // Draws the item with the view's top-left corner at `origin`.
    virtual void Draw(QPainter& painter, QPoint origin) const = 0;
    // The edit record that re-creates the item.
    virtual std::unique_ptr<CPictureEdit> Record() const = 0;
    // Burns the item into the full picture, `scale` full pixels per view pixel.
    virtual void BurnInto(CxImage& full, float scale) const = 0;

    QRect box;
    bool selected = false;
};
