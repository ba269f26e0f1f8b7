/*
 * Adapts a single-shot, precise QTimer to the playback timer interface. Start stores the action to
 * run on timeout, and Cancel stops the timer but keeps the stored action.
 */
#include "produce/QtPlaybackTimer.h"

QtPlaybackTimer::QtPlaybackTimer() {
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, [this] {
        // The action may start the timer again, which replaces it.
        const std::function<void()> expired = action;
        if (expired)
            expired();
    });
}

void QtPlaybackTimer::Start(std::chrono::milliseconds delay, std::function<void()> expired) {
    action = std::move(expired);
    timer.start(delay);
}

void QtPlaybackTimer::Cancel() {
    timer.stop();
}
