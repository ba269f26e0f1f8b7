#pragma once

#include <QImage>
#include <QSize>

#include <atomic>
#include <functional>
#include <thread>

#include "platform/AutoResetEvent.h"

class CSlideshow;

// The thread that builds a slideshow's thumbnails one by one. It reads the slideshow's pictures
// without a lock: the window thread changes them only after StopLoading has returned.
class ThumbnailLoader {
public:
    // Called on the loader thread: one thumbnail made, and the end of the run.
    using Deliver = std::function<void(int index, const QImage& thumbnail)>;
    using Finished = std::function<void()>;

    ~ThumbnailLoader();

    bool Busy() const { return busy; }
    bool Stopping() const { return stopping; }
    // Starts a run from `first`; the caller makes sure none is busy.
    void Start(const CSlideshow& slideshow, int first, QSize size, Deliver deliver, Finished finished);
    // Asks a busy loader to stop and waits for it, handling window events meanwhile. Returns at once
    // when no loader is busy, and never waits for an answer from a loader that ends by itself.
    void StopLoading();
    // The same without handling window events, for a list that is going away.
    void StopAndJoin();

private:
    void Run(const CSlideshow& slideshow, int first, QSize size, const Deliver& deliver, const Finished& finished);
    void Join();

    std::thread thread;
    std::atomic<bool> busy{false};
    std::atomic<bool> stopping{false};
    AutoResetEvent stopRequest;
    AutoResetEvent stopped;
};
