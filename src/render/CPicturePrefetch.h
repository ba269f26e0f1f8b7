#pragma once

#include <future>
#include <memory>

#include "render/CPictureLayer.h"

class CRenderJob;

// Prepares the next picture of a slideshow preview on a helper thread while the current one
// plays, so that the frame that starts a segment does not wait for the decode of a large photo
// and the preview keeps its pace.
class CPicturePrefetch {
public:
    CPicturePrefetch(const CRenderJob& job, int width, int height, int framesPerSecond);
    // Waits for a picture still being prepared.
    ~CPicturePrefetch();
    CPicturePrefetch(const CPicturePrefetch&) = delete;
    CPicturePrefetch& operator=(const CPicturePrefetch&) = delete;

    // Starts preparing picture `index` for its segment; nothing past the last picture.
    void Start(int index);
    // Moves the prepared picture into the layer when it is picture `index` set up over `frames`
    // frames; false (and the layer untouched) otherwise.
    bool Take(int index, int frames, CPictureLayer& layer);

private:
    struct Prepared {
        int index = -1;
        int frames = 0;
        std::unique_ptr<CPictureLayer> layer;
    };

    const CRenderJob& job;
    int width;
    int height;
    int fps;
    std::future<Prepared> pending;
};
