/*
 * Builds one white-backed, aspect-fitted cover per catalogue row in row order, so Images()[i]
 * belongs to row i.
 */
#include "ui/effects/TransitionCovers.h"

#include <QPainter>

#include <algorithm>

#include "gfx/CPictureSource.h"
#include "model/CTransitionCatalogue.h"

TransitionCovers::TransitionCovers(const CTransitionCatalogue& catalogue, QSize itemSize) {
    for (int row = 0; row < catalogue.EntryCount(); ++row)
        images.push_back(Fit(catalogue.GetCoverPath(row), itemSize));
}

QImage TransitionCovers::Fit(const std::string& path, QSize size) {
    QImage item(size, QImage::Format_RGB32);
    item.fill(Qt::white);
    CPictureSource cover;
    // A failed load or a zero-sized picture leaves the item plain white.
    if (!cover.Load(path, size.width(), size.height()) || cover.Width() <= 0 || cover.Height() <= 0)
        return item;
    // A 400x200 cover in 80x60 fits to 80x40 and is drawn at (0, 10).
    const QSize fitted = QSize(cover.Width(), cover.Height()).scaled(size, Qt::KeepAspectRatio);
    // Area averaging: every source pixel counts, so the small covers keep their detail unaliased.
    const QImage scaled = cover.Resample(std::max(1, fitted.width()), std::max(1, fitted.height())).Image();
    QPainter painter(&item);
    painter.drawImage(QPoint((size.width() - scaled.width()) / 2, (size.height() - scaled.height()) / 2), scaled);
    return item;
}
