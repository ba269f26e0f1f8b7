/*
 * Loads clip-art so that black is see-through, and draws it stretched to its box in the view. It
 * records the item as a decoration edit in view pixels, and pastes it into the full picture as a
 * scaled square at the box's top-left corner.
 */
#include "ui/picture/ClipArtItem.h"

#include <QPainter>

#include <algorithm>

#include "model/CDecorationEdit.h"
#include "ui/picture/CanvasPictures.h"

bool ClipArtItem::LoadPrepared(const std::string& file, CxImage& image) {
    if (!image.Load(file, CanvasPictures::FormatOfPath(file)))
        return false;
    // A picture without a transparent palette entry is given entry 0. That entry's colour then
    // becomes black, so black pixels are the ones left out.
    if (image.GetTransIndex() < 0)
        image.SetTransIndex(0);
    if (image.GetTransIndex() >= 0)
        image.SetPaletteColor(image.GetTransIndex(), RGBQUAD{});
    image.SetTransColor(RGBQUAD{});
    image.AlphaStrip();
    return true;
}

void ClipArtItem::Draw(QPainter& painter, QPoint origin) const {
    if (picture)
        picture->Draw2(&painter, origin.x() + box.left(), origin.y() + box.top(), box.width(), box.height());
}

std::unique_ptr<CPictureEdit> ClipArtItem::Record() const {
    auto edit = std::make_unique<CDecorationEdit>();
    edit->imageFile = path;
    edit->x = box.left();
    edit->y = box.top();
    edit->cx = box.width();
    edit->cy = box.height();
    return edit;
}

void ClipArtItem::BurnInto(CxImage& full, float scale) const {
    if (!picture)
        return;
    // The box's own size is not used here. At scale 2.5 the side is 150; at scale 0.01 the product
    // truncates to 0, and the max keeps it at 1 pixel.
    const long side = std::max(1L, static_cast<long>(float(kSide) * scale));
    CxImage pasted = *picture;
    // If the resample fails, the full picture is left untouched.
    if (!pasted.Resample(side, side, 0))
        return;
    const long left = static_cast<long>(float(box.left()) * scale);
    const long top = static_cast<long>(float(box.top()) * scale);
    // Mix counts rows from the bottom: the source's top row has to meet the full picture's row `top`.
    full.Mix(pasted, 9, -left, top + side - long(full.GetHeight()), false);
}
