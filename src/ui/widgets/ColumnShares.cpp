/*
 * The viewport width less 2 pixels, and less a scroll bar's extent while the bar is hidden, so the
 * widths still fit once it appears.
 */
#include "ui/widgets/ColumnShares.h"

#include <QScrollBar>
#include <QStyle>

int ShareableWidth(const QTreeWidget& list) {
    const int scrollBar =
        list.verticalScrollBar()->isVisible() ? 0 : list.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    return list.viewport()->width() - 2 - scrollBar;
}
