/*
 * Paints one cell in its own coordinates after translating to x: the background, the grey dividers
 * and the index, then, for a picture, its start time, both durations, its transition icon or name
 * and its framed thumbnail, with the highlight and the drop bar on top. The placeholder and the
 * transition icons are fitted once, so painting usually draws them unscaled. Paint saves and
 * restores the painter, so cells can be painted one after another with the same QPainter.
 */
#include "ui/imageline/ImageLineCellPainter.h"

#include <QPainter>

#include <utility>

#include "model/CPictureItem.h"
#include "model/TransitionTable.h"
#include "ui/imageline/ImageLineGeometry.h"

namespace {

using G = ImageLineGeometry;

constexpr QRgb kLineGrey = 0xFFD3D3D3;
constexpr QRgb kSelectedBlue = 0xFF0000FF;
constexpr QRgb kDropGold = 0xFFFFD700;
constexpr QRgb kHighlight = 0x800000FF;
constexpr int kLineX[] = {50, 137};
constexpr int kLineBottom = 98;
constexpr int kBarWidth = 2;
constexpr int kBarBeforeX = 1, kBarAfterX = 136;

// Scales with the aspect ratio kept and centres the result on white; for example, 200×100 into
// 100×75 scales to 100×50 and is drawn at y 12. A null image or one that is already the right size
// is returned as it is.
QImage FitInto(const QImage& image, QSize box) {
    if (image.isNull() || image.size() == box)
        return image;
    const QImage scaled = image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QImage canvas(box, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter(&canvas).drawImage((box.width() - scaled.width()) / 2, (box.height() - scaled.height()) / 2, scaled);
    return canvas;
}

}  // namespace

ImageLineCellPainter::ImageLineCellPainter(QImage placeholderImage)
    : font("Arial"), smallFont("Arial"), placeholder(FitInto(placeholderImage, G::kThumbnail.size())) {
    font.setPointSize(9);
    smallFont.setPointSize(7);
}

void ImageLineCellPainter::SetTransitionIcons(const std::vector<QImage>& covers) {
    icons.clear();
    for (const QImage& cover : covers)
        icons.push_back(FitInto(cover, G::kTransitionIcon.size()));
}

void ImageLineCellPainter::Paint(QPainter& painter, int x, const Cell& cell) const {
    painter.save();
    painter.translate(x, 0);
    // Selected cells fill blue, all others white.
    painter.fillRect(0, 0, G::kCellWidth, G::kCellHeight, QColor::fromRgba(cell.selected ? kSelectedBlue : 0xFFFFFFFF));
    painter.setPen(QColor::fromRgba(kLineGrey));
    for (const int lineX : kLineX)
        painter.drawLine(lineX, 0, lineX, kLineBottom);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(G::kNumber, Qt::AlignLeft | Qt::AlignVCenter, QString::number(cell.index));
    if (cell.picture)
        PaintPicture(painter, *cell.picture);
    // Drawn after the picture so the tint lies over the transition icon; the drop bar comes last,
    // 2 pixels wide at x 1 for "before" or x 136 for "after".
    if (cell.highlighted)
        painter.fillRect(G::kTransitionIcon, QColor::fromRgba(kHighlight));
    if (cell.bar != BAR_NONE)
        painter.fillRect(cell.bar == BAR_BEFORE ? kBarBeforeX : kBarAfterX, 0, kBarWidth, G::kCellHeight,
                         QColor::fromRgba(kDropGold));
    painter.restore();
}

void ImageLineCellPainter::PaintPicture(QPainter& painter, const CPictureItem& picture) const {
    const CEffectSetting& effect = picture.setting.effect;
    painter.drawText(G::kStartTime, Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(picture.StartText()));
    painter.drawText(G::kTransitionDuration, Qt::AlignCenter, QString::number(effect.transitionSeconds));
    painter.drawText(G::kDisplayDuration, Qt::AlignCenter, QString::number(effect.displaySeconds));
    if (effect.transition)
        PaintTransition(painter, effect.transition->type);

    // A missing thumbnail uses the placeholder. An exact-size image is drawn unscaled at the top
    // left, and any other non-null size is stretched into the thumbnail rectangle.
    const QImage& thumbnail = picture.thumbnail.isNull() ? placeholder : picture.thumbnail;
    if (thumbnail.size() == G::kThumbnail.size())
        painter.drawImage(G::kThumbnail.topLeft(), thumbnail);
    else if (!thumbnail.isNull())
        painter.drawImage(G::kThumbnail, thumbnail);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    // The frame starts one pixel outside the thumbnail's top and left edges.
    painter.drawRect(G::kThumbnail.adjusted(-1, -1, 0, 0));
}

void ImageLineCellPainter::PaintTransition(QPainter& painter, int type) const {
    // The icon is used only when the type's catalogue row has a non-null icon. Otherwise the
    // transition's name is word-wrapped in the small font inside save/restore, so that font does
    // not carry over to later text.
    const int row = CatalogueRowOfType(type);
    if (row >= 0 && row < int(icons.size()) && !icons[std::size_t(row)].isNull()) {
        painter.drawImage(G::kTransitionIcon.topLeft(), icons[std::size_t(row)]);
        return;
    }
    painter.save();
    painter.setFont(smallFont);
    painter.drawText(G::kTransitionIcon, Qt::AlignCenter | Qt::TextWordWrap,
                     QString::fromUtf8(TransitionPictureName(type).data(), qsizetype(TransitionPictureName(type).size())));
    painter.restore();
}
