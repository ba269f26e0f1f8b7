/*
 * A 100 ms timer calls the callback with the current direction. CursorAt sets the direction and
 * starts the timer, and Stop clears both.
 */
#include "ui/imageline/ImageLineAutoScroller.h"

#include <utility>

ImageLineAutoScroller::ImageLineAutoScroller(QObject* parent, std::function<void(Direction)> tick)
    : QObject(parent), onTick(std::move(tick)) {
    timer.setInterval(kIntervalMs);
    connect(&timer, &QTimer::timeout, this, [this] {
        if (direction != SCROLL_NONE)
            onTick(direction);
    });
}

void ImageLineAutoScroller::CursorAt(int x, int width) {
    // With width 600, x 0..4 scrolls left, x 596 and above scrolls right, and anything between
    // stops scrolling.
    if (x < kBand)
        direction = SCROLL_LEFT;
    else if (x > width - kBand)
        direction = SCROLL_RIGHT;
    else {
        Stop();
        return;
    }
    if (!timer.isActive())
        timer.start();
}

void ImageLineAutoScroller::Stop() {
    direction = SCROLL_NONE;
    timer.stop();
}
