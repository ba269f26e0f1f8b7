#pragma once

#include <QImage>
#include <QPointer>

#include <atomic>
#include <memory>
#include <mutex>

#include "render/CFrameSink.h"

class PreviewView;

// Carries a preview thread's frames to a PreviewView on the user-interface thread. The renderer
// leaves each frame in a one-frame slot and returns at once; a frame not yet shown is replaced by
// the next one, and at most one hand-over waits in the event queue. A slow user-interface thread
// therefore drops frames and never holds the renderer back.
class PreviewFrameBridge : public CFrameSink, public std::enable_shared_from_this<PreviewFrameBridge> {
public:
    // Made on the user-interface thread; the view may go away before the bridge.
    explicit PreviewFrameBridge(PreviewView* view);

    // Any thread.
    void PaintFrame(const CBitmap& canvas) override;
    // Forgets a frame that has not reached the view yet (user-interface thread).
    void Discard();
    // Frames that reached the view.
    int FramesShown() const { return framesShown; }

private:
    void HandOver();

    QPointer<PreviewView> view;  // read on the user-interface thread only
    std::mutex mutex;
    QImage newest;
    bool handOverQueued = false;
    std::atomic<int> framesShown{0};
};
