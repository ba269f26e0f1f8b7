/*
 * Owns the captions and clip-art laid over the canvas, in creation order, and the per-kind
 * counters that cap each kind at kLimit. Fresh items go into the next slot and become the sole
 * selection. Items re-created from stored edit records keep their recorded boxes and leave the
 * selection alone. Picking, selecting, moving and handle lookup all work on item boxes in view
 * pixels. Copy duplicates items and counters together, so an undo state restores both.
 */
#include "ui/picture/CanvasItems.h"

#include <algorithm>
#include <cstdlib>

#include "model/CDecorationEdit.h"
#include "model/CTextEdit.h"
#include "ui/picture/ItemPlacement.h"

namespace {

// Clip-art keeps this far from the view's right and bottom edges.
constexpr int kClipArtRightMargin = 10;
constexpr int kClipArtBottomMargin = 26;
// A point within 3 pixels of a handle centre on both axes hits it, which is a 7 × 7 area around
// each drawn handle.
constexpr int kHandleReach = 3;

bool Near(QPoint p, QPoint handle) {
    return std::abs(p.x() - handle.x()) <= kHandleReach && std::abs(p.y() - handle.y()) <= kHandleReach;
}

}  // namespace

void CanvasItems::Clear() {
    items.clear();
    captionCounter = 0;
    clipArtCounter = 0;
}

template <class Item>
Item* CanvasItems::Append(std::unique_ptr<Item> item) {
    Item* added = item.get();
    items.push_back(std::move(item));
    return added;
}

CaptionItem* CanvasItems::AddCaption(int viewWidth, int viewHeight, std::uint32_t colour) {
    // The slot is the count before this add: the first caption gets slot 0, and the call after the
    // thirtieth returns nullptr.
    const int before = captionCounter++;
    if (captionCounter > kLimit)
        return nullptr;
    auto caption = std::make_unique<CaptionItem>();
    caption->box = ItemPlacement::CaptionBox(viewWidth, viewHeight, before);
    caption->colour = colour;
    caption->Measure();
    CaptionItem* added = Append(std::move(caption));
    // A fresh item becomes the only selection; the record-based adds below leave the selection as
    // it was.
    SelectOnly(added);
    return added;
}

ClipArtItem* CanvasItems::AddClipArt(const std::string& path, int viewWidth, int viewHeight) {
    const int before = clipArtCounter++;
    if (clipArtCounter > kLimit)
        return nullptr;
    auto picture = std::make_shared<CxImage>();
    // Nothing is appended when the file cannot be loaded.
    if (!ClipArtItem::LoadPrepared(path, *picture))
        return nullptr;
    auto clipArt = std::make_unique<ClipArtItem>();
    clipArt->box = ItemPlacement::ClipArtBox(viewWidth, viewHeight, before);
    clipArt->path = path;
    clipArt->picture = std::move(picture);
    ClipArtItem* added = Append(std::move(clipArt));
    SelectOnly(added);
    return added;
}

CaptionItem* CanvasItems::AddCaption(const CTextEdit& record, const CaptionFont& font) {
    if (++captionCounter > kLimit)
        return nullptr;
    auto caption = std::make_unique<CaptionItem>();
    // A zero or negative recorded size still gives a box of at least 1 × 1.
    caption->box = QRect(record.x, record.y, std::max(1, record.cx), std::max(1, record.cy));
    caption->text = record.text;
    caption->font = font;
    caption->colour = record.fontColor;
    caption->outline = record.fontOutline != 0;
    caption->Measure();
    return Append(std::move(caption));
}

ClipArtItem* CanvasItems::AddClipArt(const CDecorationEdit& record) {
    if (++clipArtCounter > kLimit)
        return nullptr;
    auto picture = std::make_shared<CxImage>();
    if (!ClipArtItem::LoadPrepared(record.imageFile, *picture))
        return nullptr;
    auto clipArt = std::make_unique<ClipArtItem>();
    clipArt->box = QRect(record.x, record.y, std::max(1, record.cx), std::max(1, record.cy));
    clipArt->path = record.imageFile;
    clipArt->picture = std::move(picture);
    return Append(std::move(clipArt));
}

std::vector<CanvasItem*> CanvasItems::Shown() const {
    std::vector<CanvasItem*> shown;
    // Items past the first kLimit stay in the list but are neither drawn nor picked.
    for (std::size_t i = 0; i < items.size() && i < std::size_t(kLimit); ++i)
        shown.push_back(items[i].get());
    return shown;
}

std::vector<CanvasItem*> CanvasItems::Selected() const {
    std::vector<CanvasItem*> selected;
    for (const auto& item : items)
        if (item->selected)
            selected.push_back(item.get());
    return selected;
}

CaptionItem* CanvasItems::SoleCaption() const {
    const std::vector<CanvasItem*> selected = Selected();
    if (selected.size() != 1 || selected[0]->ItemKind() != CanvasItem::CAPTION)
        return nullptr;
    return static_cast<CaptionItem*>(selected[0]);
}

CanvasItem* CanvasItems::ItemAt(QPoint point) const {
    const std::vector<CanvasItem*> shown = Shown();
    // Walks back from the last shown item, so where boxes overlap the item added later is found.
    for (auto it = shown.rbegin(); it != shown.rend(); ++it)
        if ((*it)->box.contains(point))
            return *it;
    return nullptr;
}

void CanvasItems::SelectOnly(CanvasItem* item) {
    // Passing nullptr matches no item and so clears every selection, which ClearSelection relies
    // on.
    for (const auto& each : items)
        each->selected = each.get() == item;
}

void CanvasItems::ClearSelection() { SelectOnly(nullptr); }

void CanvasItems::SelectTouching(const QRect& rectangle) {
    // Clears first because the loop covers only shown items; items past the limit would otherwise
    // keep an old selection.
    ClearSelection();
    for (CanvasItem* item : Shown())
        item->selected = item->box.intersects(rectangle);
}

void CanvasItems::MoveSelected(const std::vector<QRect>& before, QPoint delta, int viewWidth, int viewHeight) {
    const std::vector<CanvasItem*> selected = Selected();
    // before[i] belongs to Selected()[i], so the caller takes the boxes in that same order and
    // keeps the selection unchanged during the move.
    for (std::size_t i = 0; i < selected.size() && i < before.size(); ++i) {
        CanvasItem& item = *selected[i];
        const QRect from = before[i];
        const bool clipArt = item.ItemKind() == CanvasItem::CLIP_ART;
        const int maxLeft = viewWidth - from.width() - (clipArt ? kClipArtRightMargin : 0);
        const int maxTop = viewHeight - from.height() - (clipArt ? kClipArtBottomMargin : 0);
        // Example: a 50 × 40 clip-art box at (340, 200) in a 400 × 300 view, moved by (30, 30).
        // maxLeft is 340 and maxTop is 234, giving (340, 230). The max with 0 comes last, so an
        // item larger than the view pins to 0.
        const int left = std::max(0, std::min(from.left() + delta.x(), maxLeft));
        const int top = std::max(0, std::min(from.top() + delta.y(), maxTop));
        item.box.moveTo(left, top);
    }
}

CaptionItem::Handle CanvasItems::HandleAt(QPoint p) const {
    const std::vector<CanvasItem*> selected = Selected();
    if (selected.empty())
        return CaptionItem::Handle::None;
    // Only the first selected item's handles count. Bottom-right is tested first, so it wins where
    // handles overlap on a tiny box.
    const QRect& b = selected.front()->box;
    const int right = b.left() + b.width(), bottom = b.top() + b.height();
    if (Near(p, {right, bottom}))
        return CaptionItem::Handle::BottomRight;
    if (Near(p, {right, b.top() + b.height() / 2}))
        return CaptionItem::Handle::Right;
    if (Near(p, {b.left() + b.width() / 2, bottom}))
        return CaptionItem::Handle::Bottom;
    return CaptionItem::Handle::None;
}

bool CanvasItems::RemoveSelected() {
    const auto before = items.size();
    // Counted before the erase, while the selected clip-art items are still in the list.
    for (const auto& item : items)
        if (item->selected && item->ItemKind() == CanvasItem::CLIP_ART)
            --clipArtCounter;
    std::erase_if(items, [](const std::unique_ptr<CanvasItem>& item) { return item->selected; });
    return items.size() != before;
}

CanvasItems CanvasItems::Copy() const {
    CanvasItems copy;
    for (const auto& item : items)
        copy.items.push_back(item->Copy());
    // Counters travel with the items, so the limits still hold after an undo.
    copy.captionCounter = captionCounter;
    copy.clipArtCounter = clipArtCounter;
    return copy;
}
