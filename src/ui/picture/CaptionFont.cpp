/*
 * Converts a caption's font between the stored signed-height form, Qt fonts and the
 * comma-separated text kept with caption edits.
 */
#include "ui/picture/CaptionFont.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>

QFont CaptionFont::ToQFont() const {
    // A font without a face or with zero height draws as the 24-pixel fallback. Pixel size is
    // clamped to 1–10000, a non-positive weight is taken as 400, and weight is clamped to 1–1000.
    const CaptionFont& use = Usable() ? *this : Fallback();
    QFont font(QString::fromStdString(use.faceName));
    font.setPixelSize(std::clamp(use.PixelHeight(), 1, 10000));
    font.setWeight(static_cast<QFont::Weight>(std::clamp(use.weight > 0 ? use.weight : 400, 1, 1000)));
    font.setItalic(use.italic);
    font.setUnderline(use.underline);
    return font;
}

CaptionFont CaptionFont::FromQFont(const QFont& font, int dotsPerInch) {
    CaptionFont result;
    result.faceName = font.family().toStdString();
    int pixels = font.pixelSize();
    if (pixels <= 0)
        pixels = static_cast<int>(std::lround(font.pointSizeF() * dotsPerInch / 72.0));
    result.height = -std::max(1, pixels);
    result.weight = font.weight();
    result.italic = font.italic();
    result.underline = font.underline();
    return result;
}

std::string CaptionFont::Description() const {
    // Fields are height, weight, italic, underline, character set and face. The face goes last so
    // commas inside it survive, as in "-16,400,0,0,1,Arial".
    return QString("%1,%2,%3,%4,%5,%6")
        .arg(height)
        .arg(weight)
        .arg(int(italic))
        .arg(int(underline))
        .arg(charSet)
        .arg(QString::fromStdString(faceName))
        .toStdString();
}

bool CaptionFont::FromDescription(const std::string& text, CaptionFont& font) {
    const QStringList parts = QString::fromStdString(text).split(',');
    if (parts.size() < 6)
        return false;
    CaptionFont read;
    bool ok[5];
    read.height = parts[0].toInt(&ok[0]);
    read.weight = parts[1].toInt(&ok[1]);
    read.italic = parts[2].toInt(&ok[2]) != 0;
    read.underline = parts[3].toInt(&ok[3]) != 0;
    read.charSet = parts[4].toInt(&ok[4]);
    // Everything from the sixth field on is joined back together as the face name.
    read.faceName = parts.mid(5).join(',').toStdString();
    // font is changed only when all five numbers parse and the result is usable.
    if (!std::all_of(std::begin(ok), std::end(ok), [](bool b) { return b; }) || !read.Usable())
        return false;
    font = read;
    return true;
}
