#pragma once

#include <QObject>
#include <QTimer>

class QListView;

// Scrolls a list by itself while something is dragged near its top or bottom edge: every 100 ms
// a fifth of a page's share of the scroll range, nothing while the items fit on one page.
class DragAutoScroller : public QObject {
    Q_OBJECT
public:
    enum Direction { SCROLL_NONE = 0, SCROLL_UP = 1, SCROLL_DOWN = 2 };
    static constexpr int kBand = 15;
    static constexpr int kIntervalMs = 100;

    explicit DragAutoScroller(QListView& list);

    // The drag is at height y of the list's viewport.
    void DraggedAt(int y);
    void Stop();
    int CurrentDirection() const { return direction; }

    // Pixels per tick; 0 while the items fit on one page.
    static int Step(int scrollRange, int itemCount, int itemsPerPage);

private:
    void Tick();
    int ItemsPerPage() const;

    QListView& list;
    QTimer timer;
    int direction = SCROLL_NONE;
};
