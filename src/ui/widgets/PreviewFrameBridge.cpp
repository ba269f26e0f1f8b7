/*
 * Frames pass through a one-slot mailbox guarded by a mutex. PaintFrame stores a copy of the
 * canvas and queues a hand-over only when none is pending. HandOver runs on the application
 * object's thread, empties the slot and calls show. The queued call holds the bridge through
 * shared_from_this, so the bridge must be owned by a shared_ptr.
 */
#include "ui/widgets/PreviewFrameBridge.h"

#include <QCoreApplication>

#include <utility>

#include "gfx/CBitmap.h"

PreviewFrameBridge::PreviewFrameBridge(QObject* shownBy, Show shower) : owner(shownBy), show(std::move(shower)) {}

void PreviewFrameBridge::PaintFrame(const CBitmap& canvas) {
    // The copy gives the slot pixels of its own, apart from the canvas the renderer goes on using.
    QImage frame = canvas.Image().copy();
    bool queue = false;
    {
        const std::lock_guard lock(mutex);
        std::swap(newest, frame);
        queue = !std::exchange(handOverQueued, true);
    }
    // The replaced frame is released here, on the renderer's side, outside the lock.
    if (queue)
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [bridge = shared_from_this()] { bridge->HandOver(); },
            Qt::QueuedConnection);
}

void PreviewFrameBridge::Discard() {
    const std::lock_guard lock(mutex);
    newest = QImage();
}

void PreviewFrameBridge::HandOver() {
    QImage frame;
    {
        const std::lock_guard lock(mutex);
        std::swap(newest, frame);
        handOverQueued = false;
    }
    // A frame dropped by Discard, or an owner already destroyed, shows nothing and is not counted.
    if (frame.isNull() || !owner)
        return;
    show(frame);
    ++framesShown;
}
