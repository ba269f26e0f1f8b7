#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

// Scrolls the strip by itself while the mouse selects or drags near its left or right edge: a
// 100 ms timer that runs while the cursor is within 5 pixels of an edge.
class ImageLineAutoScroller : public QObject {
    Q_OBJECT
public:
    enum Direction { SCROLL_LEFT = 0, SCROLL_RIGHT = 1, SCROLL_NONE = 2 };
    static constexpr int kBand = 5;
    static constexpr int kIntervalMs = 100;

    // `tick` runs on every timer tick with the direction.
    ImageLineAutoScroller(QObject* parent, std::function<void(Direction)> tick);

    // The cursor is at x in a strip `width` pixels wide.
    void CursorAt(int x, int width);
    void Stop();
    Direction CurrentDirection() const { return direction; }

private:
    QTimer timer;
    Direction direction = SCROLL_NONE;
    std::function<void(Direction)> onTick;
};
