/*
 * Runs each preview body on a fresh std::thread and keeps the calling thread responsive while it
 * waits. A start first stops and joins the previous thread, then launches the new one. Each thread
 * always calls ended and sets its done event, even when the body throws. FinishThread pumps events
 * until that signal, joins, and only then releases both events and clears stopping.
 */
#include "render/CPreviewPlayer.h"

#include <QCoreApplication>
#include <QThread>

#include <chrono>
#include <utility>

#include "platform/AutoResetEvent.h"
#include "render/CPreviewMusic.h"
#include "render/PreviewThreads.h"

namespace {

// Short enough that pumped events feel immediate, long enough not to spin.
constexpr std::chrono::milliseconds kPumpInterval{5};

void PumpQtEvents() {
    QCoreApplication* app = QCoreApplication::instance();
    if (app && app->thread() == QThread::currentThread() && !QCoreApplication::closingDown())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

}  // namespace

// An empty pump falls back to dispatching Qt events.
CPreviewPlayer::CPreviewPlayer(Pump eventPump) : pump(eventPump ? std::move(eventPump) : Pump(PumpQtEvents)) {}

CPreviewPlayer::~CPreviewPlayer() {
    StopPreview();
    FinishThread();
}

CPreviewPlayer& CPreviewPlayer::Shared() {
    static CPreviewPlayer player;
    return player;
}

void CPreviewPlayer::SetMusic(CPreviewMusic* previewMusic) {
    music = previewMusic;
}

int CPreviewPlayer::StartPicturePreview(CPicturePreviewJob job) {
    if (stopping)
        return 1;
    // StopPreview returns at once for a preview that ended by itself; FinishThread still joins
    // that thread.
    StopPreview();
    FinishThread();
    Launch([job = std::move(job)](AutoResetEvent& stop, const std::function<void()>& ended) mutable {
        PlayPicturePreview(job, stop, ended);
    });
    return 0;
}

int CPreviewPlayer::StartShowPreview(CShowPreviewJob job) {
    if (stopping)
        return 1;
    // The music stops before the old preview is waited out and restarts before the new one
    // launches.
    if (music)
        music->StopMusic();
    StopPreview();
    FinishThread();
    if (music)
        music->PlayMusic();
    Launch([job = std::move(job)](AutoResetEvent& stop, const std::function<void()>& ended) {
        PlayShowPreview(job, stop, ended);
    });
    return 0;
}

void CPreviewPlayer::StopPreview() {
    if (!running || stopping)
        return;
    // Set before the stop signal, so a start or stop made from the pumped events returns at once.
    stopping = true;
    stopEvent->Set();
    FinishThread();
}

void CPreviewPlayer::Launch(Body body) {
    // Set before the thread exists, so IsPreviewRunning is true as soon as Launch returns.
    running = true;
    stopEvent = std::make_unique<AutoResetEvent>();
    doneEvent = std::make_unique<AutoResetEvent>();
    // The thread holds references to both events; they live until FinishThread releases them after
    // the join.
    thread = std::thread([this, body = std::move(body), &stop = *stopEvent, &done = *doneEvent] {
        const std::function<void()> ended = [this] { running = false; };
        // Whatever happens in the renderer, the waiting thread gets its acknowledgement.
        try {
            body(stop, ended);
        } catch (...) {
        }
        // Runs even if the body already called ended, so running is false before done is
        // signalled.
        ended();
        done.Set();
    });
}

void CPreviewPlayer::FinishThread() {
    if (!thread.joinable())
        return;
    stopping = true;
    WaitPumping(*doneEvent);
    thread.join();
    stopEvent.reset();
    doneEvent.reset();
    // Cleared only after the events are gone, so no start can slip in halfway.
    stopping = false;
}

void CPreviewPlayer::WaitPumping(AutoResetEvent& done) {
    while (!done.WaitFor(kPumpInterval))
        pump();
    // What the thread posted before it acknowledged (its last frame, 1157) is handled before the
    // caller goes on, so a late 1157 cannot stop the music of the preview started next.
    pump();
}

int StartPicturePreview(CPicturePreviewJob job) {
    return CPreviewPlayer::Shared().StartPicturePreview(std::move(job));
}

int StartShowPreview(CShowPreviewJob job) {
    return CPreviewPlayer::Shared().StartShowPreview(std::move(job));
}

void StopPreview() {
    CPreviewPlayer::Shared().StopPreview();
}

bool IsPreviewRunning() {
    return CPreviewPlayer::Shared().IsPreviewRunning();
}

bool IsPreviewStopping() {
    return CPreviewPlayer::Shared().IsPreviewStopping();
}
