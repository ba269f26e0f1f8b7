#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "model/TvSystem.h"
#include "render/CFrameSink.h"

class CSlideshow;

// A preview of a whole slideshow. The callbacks run on the preview thread: the receiver passes
// them on to its own thread, as a posted message would be.
class CShowPreviewJob {
public:
    int tvSystem = TV_PAL;
    // The caller keeps the slideshow unchanged while the preview runs.
    const CSlideshow* slideshow = nullptr;
    // The preview window the frames are painted into.
    std::shared_ptr<CFrameSink> window;
    // 1142 to the notification window: the show played to its end without a stop. May be empty.
    std::function<void()> notifyWindow;
    std::uint32_t background = 0xFF000000u;
    int width = 224;
    int height = 168;  // 126 with the 16:9 aspect setting
    // 1157 to the main window: the preview ended, stopped or not.
    std::function<void()> mainWindow;
    // The wait cursor while the thread waits before the show: true shows it, false restores it.
    std::function<void(bool shown)> waitCursor;
};
