#pragma once

#include <QImage>
#include <QPointer>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

#include "render/CFrameSink.h"

// Carries a preview thread's frames to a widget on the user-interface thread. The renderer
// leaves each frame in a one-frame slot and returns at once; a frame not yet shown is replaced by
// the next one, and at most one hand-over waits in the event queue. A slow user-interface thread
// therefore drops frames and never holds the renderer back.
class PreviewFrameBridge : public CFrameSink, public std::enable_shared_from_this<PreviewFrameBridge> {
public:
    using Show = std::function<void(const QImage& frame)>;

    // Made on the user-interface thread; `show` runs there while `owner` lives, which may go away
    // before the bridge.
    PreviewFrameBridge(QObject* owner, Show show);

    // Any thread.
    void PaintFrame(const CBitmap& canvas) override;
    // Forgets a frame that has not reached the view yet (user-interface thread).
    void Discard();
    // Frames that reached the view.
    int FramesShown() const { return framesShown; }

private:
    void HandOver();

    QPointer<QObject> owner;  // read on the user-interface thread only
    Show show;
    std::mutex mutex;
    QImage newest;
    bool handOverQueued = false;
    std::atomic<int> framesShown{0};
};
