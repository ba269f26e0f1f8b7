/*
 * Gives a caption item its on-screen drawing, its edit record and its burning into the full
 * picture. All three work from the box in view pixels, the text, the font and a colour packed with
 * red in the low byte. measuredWidth is the text's one-line width in the drawn font. Every text,
 * font or height change renews it, and it feeds both the centred burn placement and the resize
 * rules.
 */
#include "ui/picture/CaptionItem.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

#include "image/CxImage.h"
#include "model/CTextEdit.h"

namespace {

QColor ColourOf(std::uint32_t value) { return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF); }

constexpr int kTextFlags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
// The eight neighbour offsets; the outline is the text drawn once at each offset, multiplied by
// the rim thickness.
constexpr QPoint kRim[] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};

}  // namespace

void CaptionItem::Measure() {
    const QFontMetrics metrics(font.ToQFont());
    measuredWidth = metrics.horizontalAdvance(QString::fromStdString(text));
}

void CaptionItem::SetText(const std::string& value) {
    text = value;
    Measure();
}

void CaptionItem::SetFont(const CaptionFont& value) {
    font = value;
    Measure();
}

void CaptionItem::Draw(QPainter& painter, QPoint origin) const {
    painter.save();
    painter.setFont(font.ToQFont());
    const QRect target = box.translated(origin);
    const QString shown = QString::fromStdString(text);
    if (outline) {
        // As thick as the burned rim will be.
        const int rim = std::max(1, font.PixelHeight() / 16);
        painter.setPen(ColourOf(OutlineColour(colour)));
        for (QPoint step : kRim)
            painter.drawText(target.translated(step * rim), kTextFlags, shown);
    }
    painter.setPen(ColourOf(colour));
    // Drawn last so the main colour lies on top of the outline copies.
    painter.drawText(target, kTextFlags, shown);
    painter.restore();
}

std::unique_ptr<CPictureEdit> CaptionItem::Record() const {
    auto edit = std::make_unique<CTextEdit>();
    edit->x = box.left();
    edit->y = box.top();
    edit->cx = box.width();
    edit->cy = box.height();
    edit->text = text;
    edit->fontDesc = font.Description();
    // This field keeps only the first 31 characters of the face; the full name stays in fontDesc.
    edit->faceName = font.faceName.substr(0, 31);
    edit->fontHeight = font.height;
    edit->fontWeight = font.weight;
    edit->fontItalic = font.italic ? 1 : 0;
    edit->fontColor = colour;
    edit->fontOutline = outline ? 1 : 0;
    return edit;
}

CaptionBurn CaptionItem::BurnPlacement(const QRect& b, int fontHeight, int measured, float scale) {
    // Centres the measured text in the box and scales to full pixels. Box (100, 50, 200, 40) with
    // font 24, width 120 and scale 2 gives x 280, y 148 and height 48.
    return {static_cast<long>(float(b.left() + (b.width() - measured) / 2) * scale),
            static_cast<long>(float(b.top() + fontHeight) * scale), static_cast<long>(float(fontHeight) * scale)};
}

std::uint32_t CaptionItem::OutlineColour(std::uint32_t value) {
    const int r = value & 0xFF, g = (value >> 8) & 0xFF, b = (value >> 16) & 0xFF;
    // Weighted brightness of the colour decides the rim: white gets a black rim, and pure red (255
    // × 299 / 1000 = 76) gets a white one.
    return (r * 299 + g * 587 + b * 114) / 1000 > 127 ? 0x000000u : 0xFFFFFFu;
}

void CaptionItem::BurnInto(CxImage& full, float scale) const {
    // Same fallback as ToQFont, so the burned font matches the one measured and drawn.
    const CaptionFont& used = font.Usable() ? font : CaptionFont::Fallback();
    const CaptionBurn at = BurnPlacement(box, used.PixelHeight(), measuredWidth, scale);
    const auto burn = [&](long x, long y, std::uint32_t value) {
        RGBQUAD c = CxImage::RGBtoRGBQUAD(value);
        c.rgbReserved = 255;
        full.DrawString(nullptr, x, y, text.c_str(), c, used.faceName.c_str(), std::max(1L, at.height), used.weight,
                        used.italic, used.underline, true);
    };
    if (outline) {
        // Rim thickness follows Draw's one-sixteenth rule, here in full-picture pixels.
        const long rim = std::max(1L, at.height / 16);
        for (QPoint step : kRim)
            burn(at.x + step.x() * rim, at.y + step.y() * rim, OutlineColour(colour));
    }
    burn(at.x, at.y, colour);
}

void CaptionItem::SetFontHeight(int magnitude) {
    magnitude = std::max(1, magnitude);
    // Keeps the sign, so a character height stays a character height.
    font.height = font.height < 0 ? -magnitude : magnitude;
    Measure();
}

void CaptionItem::FitBoxToFont() {
    Measure();
    const int h = font.PixelHeight(), t = measuredWidth;
    int w = std::max(1, box.width()), height = std::max(1, box.height());
    // Example with font 20 and text width 100: a 300 × 30 box skips this step and then shrinks to
    // 240 × 24 below. A 50 × 10 box grows to 120 × 24 here and then narrows to 110 × 24 below.
    if (height < h) {
        w = w * (h + 4) / height;
        height = h + 4;
    } else if (w < t + 80) {
        w = t + 160;
    }
    if (height > h + 4) {
        w = w * (h + 4) / height;
        height = h + 4;
    } else if (w > t + 4) {
        w = t + 10;
    }
    box.setSize(QSize(std::max(1, w), std::max(1, height)));
}

void CaptionItem::ResizeFrom(Handle handle, const QRect& before, int fontHeightBefore, int t, QPoint mouse) {
    const int oldWidth = std::max(1, before.width()), oldHeight = std::max(1, before.height());
    int w = before.width(), h = before.height();
    int fontHeight = fontHeightBefore;
    if (handle == Handle::Right || handle == Handle::BottomRight)
        w = std::max(1, mouse.x() - before.left());
    if (handle == Handle::Bottom || handle == Handle::BottomRight)
        h = std::max(1, mouse.y() - before.top());
    // Right drag narrower than the text width t: a 200 × 50 box dragged to width 100 with t 150
    // gives height 25 and font 20. Bottom-right with the text wider than the new width scales the
    // dragged height: from a 200-wide box at (0, 0) to (100, 60), height becomes 30 and font 24.
    switch (handle) {
    case Handle::Right:
        if (w < t) {
            h = std::max(1, w * oldHeight / oldWidth);
            fontHeight = 4 * h / 5;
        }
        break;
    case Handle::Bottom:
        if (t < w)
            fontHeight = 4 * h / 5;
        break;
    case Handle::BottomRight:
        if (t < w) {
            fontHeight = 4 * h / 5;
        } else if (t > w) {
            h = std::max(1, w * h / oldWidth);
            fontHeight = 4 * h / 5;
        }
        break;
    case Handle::None:
        // With no handle, the box and font stay unchanged.
        return;
    }
    box = QRect(before.left(), before.top(), w, h);
    // Where a case set it, the font height becomes four fifths of the box height; SetFontHeight
    // keeps its sign and remeasures.
    SetFontHeight(fontHeight);
}
