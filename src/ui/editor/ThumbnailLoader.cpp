#include "ui/editor/ThumbnailLoader.h"

#include <QCoreApplication>

#include "model/CSlideshow.h"
#include "ui/editor/ThumbnailMaker.h"

ThumbnailLoader::~ThumbnailLoader() {
    if (busy)
        stopRequest.Set();
    Join();
}

void ThumbnailLoader::Join() {
    if (thread.joinable())
        thread.join();
}

void ThumbnailLoader::Start(const CSlideshow& slideshow, int first, QSize size, Deliver deliver, Finished finished) {
    Join();
    stopRequest.Poll();
    stopped.Poll();
    busy = true;
    thread = std::thread([this, &slideshow, first, size, deliver = std::move(deliver),
                          finished = std::move(finished)] { Run(slideshow, first, size, deliver, finished); });
}

void ThumbnailLoader::Run(const CSlideshow& slideshow, int first, QSize size, const Deliver& deliver,
                          const Finished& finished) {
    for (int i = first; i < slideshow.PictureCount(); ++i) {
        const CPictureItem& picture = slideshow.Picture(i);
        if (picture.thumbnail.size() == size)
            deliver(i, picture.thumbnail);
        else if (const auto made = ThumbnailMaker::Make(picture.renderFile, size))
            deliver(i, *made);
        if (stopRequest.Poll()) {
            stopped.Set();
            break;
        }
    }
    finished();
    busy = false;
}

void ThumbnailLoader::StopLoading() {
    if (!busy || stopping) {
        if (!busy && !stopping)
            Join();
        return;
    }
    stopping = true;
    stopRequest.Set();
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
