#pragma once

#include <QPoint>
#include <QRect>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/picture/CaptionFont.h"
#include "ui/picture/CaptionItem.h"
#include "ui/picture/ClipArtItem.h"

class CTextEdit;
class CDecorationEdit;

// The captions and clip-art of the canvas in creation order, their selection and the counters
// that limit each kind to 30 per picture. Only the first 30 items are drawn and can be picked.
class CanvasItems {
public:
    static constexpr int kLimit = 30;

    // Everything removed and both counters back to 0.
    void Clear();

    // A new caption in the next caption slot; nullptr beyond the limit.
    CaptionItem* AddCaption(int viewWidth, int viewHeight, std::uint32_t colour);
    // A new clip-art item in the next clip-art slot; nullptr beyond the limit or for a file that
    // cannot be read.
    ClipArtItem* AddClipArt(const std::string& path, int viewWidth, int viewHeight);
    // Re-created from edit records. A caption takes `font` when its record's own cannot be used.
    CaptionItem* AddCaption(const CTextEdit& record, const CaptionFont& font);
    ClipArtItem* AddClipArt(const CDecorationEdit& record);

    const std::vector<std::unique_ptr<CanvasItem>>& All() const { return items; }
    // The items that are drawn and can be picked: the first 30.
    std::vector<CanvasItem*> Shown() const;
    std::vector<CanvasItem*> Selected() const;
    // The only selected caption; nullptr unless exactly one item, a caption, is selected.
    CaptionItem* SoleCaption() const;

    // The topmost shown item at the view point.
    CanvasItem* ItemAt(QPoint point) const;
    void SelectOnly(CanvasItem* item);
    void ClearSelection();
    // Selects every shown item the rectangle touches.
    void SelectTouching(const QRect& rectangle);

    // Moves each selected item from its box in `before` (one per selected item) by the delta,
    // kept inside a view of the given size.
    void MoveSelected(const std::vector<QRect>& before, QPoint delta, int viewWidth, int viewHeight);
    // The resize handle of the first selected item under the point.
    CaptionItem::Handle HandleAt(QPoint point) const;
    // Removes the selected items; true when any went.
    bool RemoveSelected();

    int CaptionCount() const { return captionCounter; }
    int ClipArtCount() const { return clipArtCounter; }

    // A copy of the whole state, for undo.
    CanvasItems Copy() const;

private:
    template <class Item>
    Item* Append(std::unique_ptr<Item> item);

    std::vector<std::unique_ptr<CanvasItem>> items;
    int captionCounter = 0;
    int clipArtCounter = 0;
};
