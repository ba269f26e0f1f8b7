/*
 * Builds a slideshow's thumbnails on one worker thread per run. Start joins any earlier thread and
 * launches Run. Run walks the pictures from `first`, making two at a time when the machine has
 * more than one core, calls Deliver for each one made and Finished at the end, then clears `busy`.
 * Stopping is a handshake: the window thread sets stopRequest, Run polls it after each step and
 * sets `stopped` when it breaks off. StopLoading waits for that answer while handling events,
 * while StopAndJoin only joins.
 */
#include "ui/editor/ThumbnailLoader.h"

#include <QCoreApplication>

#include <future>
#include <optional>

#include "model/CSlideshow.h"
#include "ui/editor/ThumbnailMaker.h"

ThumbnailLoader::~ThumbnailLoader() { StopAndJoin(); }

void ThumbnailLoader::StopAndJoin() {
    // A request is raised only for a running loader; the join then blocks without handling window
    // events.
    if (busy)
        stopRequest.Set();
    Join();
    stopRequest.Poll();
    stopped.Poll();
}

void ThumbnailLoader::Join() {
    if (thread.joinable())
        thread.join();
}

void ThumbnailLoader::Start(const CSlideshow& slideshow, int first, QSize size, Deliver deliver, Finished finished) {
    // A std::thread that can still be joined must not be assigned over, so an earlier run that
    // ended by itself is joined first.
    Join();
    stopRequest.Poll();
    stopped.Poll();
    // Set before the thread starts, so Busy is true as soon as Start returns. The slideshow is
    // held by reference and must outlive the run.
    busy = true;
    thread = std::thread([this, &slideshow, first, size, deliver = std::move(deliver),
                          finished = std::move(finished)] { Run(slideshow, first, size, deliver, finished); });
}

namespace {

std::optional<QImage> Build(const CPictureItem& picture, QSize size) {
    // A thumbnail that already has the wanted size is reused. A picture that cannot be made yields
    // nothing and is skipped without a delivery.
    if (picture.thumbnail.size() == size)
        return picture.thumbnail;
    return ThumbnailMaker::Make(picture.renderFile, size);
}

}  // namespace

void ThumbnailLoader::Run(const CSlideshow& slideshow, int first, QSize size, const Deliver& deliver,
                          const Finished& finished) {
    // Decoding dominates; with a second core the next picture is made beside the current one.
    const bool pairs = std::thread::hardware_concurrency() > 1;
    // With hardware_concurrency above 1 (it reports 0 when unknown), five pictures from 0 go in
    // steps 0+1, 2+3, then 4 alone.
    for (int i = first; i < slideshow.PictureCount(); i += pairs ? 2 : 1) {
        std::future<std::optional<QImage>> next;
        if (pairs && i + 1 < slideshow.PictureCount())
            next = std::async(std::launch::async, Build, std::cref(slideshow.Picture(i + 1)), size);
        if (const auto made = Build(slideshow.Picture(i), size))
            deliver(i, *made);
        bool stop = stopRequest.Poll();
        if (next.valid()) {
            // get waits for the paired picture even when a stop was seen, so no task outlives the
            // loop; its result is then thrown away.
            if (const auto made = next.get(); made && !stop)
                deliver(i + 1, *made);
            stop = stop || stopRequest.Poll();
        }
        if (stop) {
            stopped.Set();
            break;
        }
    }
    // Finished runs whether the run completed or stopped, and `busy` is cleared only after it.
    finished();
    busy = false;
}

void ThumbnailLoader::StopLoading() {
    // A nested call made from events handled during the wait finds `stopping` set and returns. A
    // loader that ended by itself is joined.
    if (!busy || stopping) {
        if (!busy && !stopping)
            Join();
        return;
    }
    stopping = true;
    stopRequest.Set();
    // Checks every 5 milliseconds and handles pending events between checks. When `busy` drops
    // without an answer, the run ended by itself.
    while (!stopped.WaitFor(std::chrono::milliseconds(5))) {
        if (!busy)
            break;  // it reached the end before it saw the request
        QCoreApplication::processEvents();
    }
    Join();
    stopRequest.Poll();
    stopped.Poll();
    stopping = false;
}
