#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "render/CPicturePreviewJob.h"
#include "render/CShowPreviewJob.h"

class AutoResetEvent;
class CPreviewMusic;

// Plays one preview at a time on a thread of its own: the picture preview of the effects page or
// the slideshow preview, with its music, of the music page. Starting and stopping happen on the
// user-interface thread, which pumps its events while it waits for a preview thread to finish.
//
// The stop handshake. Every preview thread signals its done event exactly once, as its last act,
// whether it was stopped or played to its end; it never releases an event. The thread that waits
// for it (a stop, or a start that must first see the previous thread through its last paint) is
// the only one that takes the done signal; it then joins the thread and releases both events,
// once. So a show that ends by itself while a stopper waits still acknowledges, a stop that comes
// after the show's last poll is simply never read, and no event is waited for or released twice.
// A start or stop made from inside that wait (the events it pumps) finds the stop under way and
// does nothing.
class CPreviewPlayer {
public:
    // Dispatches the waiting thread's pending events; the default pumps the Qt event loop when it
    // is called on the application's thread and does nothing elsewhere.
    using Pump = std::function<void()>;

    explicit CPreviewPlayer(Pump pump = nullptr);
    ~CPreviewPlayer();
    CPreviewPlayer(const CPreviewPlayer&) = delete;
    CPreviewPlayer& operator=(const CPreviewPlayer&) = delete;

    // The player of the application: one preview at a time in the whole program.
    static CPreviewPlayer& Shared();

    // The music the slideshow preview stops and starts again; none by default.
    void SetMusic(CPreviewMusic* music);

    // Stops the running preview and starts this one. 1 (and nothing done) while a stop is under way.
    int StartPicturePreview(CPicturePreviewJob job);
    // Stops the music and the running preview, starts the music and this preview. 1 (and nothing
    // done) while a stop is under way.
    int StartShowPreview(CShowPreviewJob job);
    // Asks the running preview to stop and waits, pumping events, until its thread is through.
    // Returns at once when no preview runs or a stop is already under way.
    void StopPreview();

    bool IsPreviewRunning() const { return running; }
    bool IsPreviewStopping() const { return stopping; }

private:
    using Body = std::function<void(AutoResetEvent& stop, const std::function<void()>& ended)>;

    void Launch(Body body);
    // Waits for the last preview thread's done signal, joins it and releases its events.
    void FinishThread();
    void WaitPumping(AutoResetEvent& done);

    Pump pump;
    CPreviewMusic* music = nullptr;
    std::atomic<bool> running{false};
    std::atomic<bool> stopping{false};
    std::unique_ptr<AutoResetEvent> stopEvent;
    std::unique_ptr<AutoResetEvent> doneEvent;
    std::thread thread;
};

// The operations on the application's player.
int StartPicturePreview(CPicturePreviewJob job);
int StartShowPreview(CShowPreviewJob job);
void StopPreview();
bool IsPreviewRunning();
bool IsPreviewStopping();
