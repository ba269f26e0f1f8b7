/*
 * Turns drag positions into a timer-driven scroll. DraggedAt picks a direction and starts or stops
 * the timer, and each Tick moves the scroll bar by Step until Step returns 0 or the drag leaves
 * the edge bands.
 */
#include "ui/editor/DragAutoScroller.h"

#include <QListView>
#include <QScrollBar>

#include <algorithm>

// Parenting the scroller to the list deletes it together with the list.
DragAutoScroller::DragAutoScroller(QListView& scrolled) : QObject(&scrolled), list(scrolled) {
    timer.setInterval(kIntervalMs);
    connect(&timer, &QTimer::timeout, this, &DragAutoScroller::Tick);
}

int DragAutoScroller::Step(int scrollRange, int itemCount, int itemsPerPage) {
    if (itemsPerPage <= 0 || itemCount < itemsPerPage)
        return 0;
    // A range of 1000 with 50 items at 10 per page gives 5 pages and a step of 1000 / 5 / 5 = 40
    // pixels.
    const int pages = itemCount / itemsPerPage;
    return pages > 0 ? scrollRange / pages / 5 : 0;
}

void DragAutoScroller::DraggedAt(int y) {
    const int height = list.viewport()->height();
    direction = y < kBand ? SCROLL_UP : (y >= height - kBand ? SCROLL_DOWN : SCROLL_NONE);
    if (direction == SCROLL_NONE)
        timer.stop();
    else if (!timer.isActive())
        timer.start();
}

void DragAutoScroller::Stop() {
    timer.stop();
    direction = SCROLL_NONE;
}

int DragAutoScroller::ItemsPerPage() const {
    const QSize grid = list.gridSize();
    // Grid sizes below 1 count as 1, so the divisions never divide by zero.
    const int columns = std::max(1, list.viewport()->width() / std::max(1, grid.width()));
    const int rows = std::max(1, list.viewport()->height() / std::max(1, grid.height()));
    return columns * rows;
}

void DragAutoScroller::Tick() {
    QScrollBar* bar = list.verticalScrollBar();
    const int step = Step(bar->maximum() - bar->minimum(), list.model() ? list.model()->rowCount() : 0, ItemsPerPage());
    if (step <= 0 || direction == SCROLL_NONE) {
        Stop();
        return;
    }
    bar->setValue(std::clamp(bar->value() + (direction == SCROLL_UP ? -step : step), bar->minimum(), bar->maximum()));
}
