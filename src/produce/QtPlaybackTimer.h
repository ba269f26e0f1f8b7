#pragma once

#include <QTimer>

#include "produce/PlaybackTimer.h"

// A single-shot QTimer on the thread that owns it.
class QtPlaybackTimer final : public PlaybackTimer {
public:
    QtPlaybackTimer();
    void Start(std::chrono::milliseconds delay, std::function<void()> expired) override;
    void Cancel() override;

private:
    QTimer timer;
    std::function<void()> action;
};
