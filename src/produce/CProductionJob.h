#pragma once

#include <cstdint>

#include "produce/ProgressInfo.h"

class AutoResetEvent;
class COutputProfile;
class CSlideshow;

// One slideshow's production, as the encoding driver and the renderer read it.
struct CProductionJob {
    int tvSystem = 0;
    int aspectRatio = 0;
    const CSlideshow* slideshow = nullptr;
    ProductionProgress progressCallback;
    AutoResetEvent* stopEvent = nullptr;
    AutoResetEvent* stoppedEvent = nullptr;
    std::uint8_t flag = 1;
    std::uint32_t background = 0xFF000000u;
    const ProgressInfo* progressInfo = nullptr;
    // The profile the output page has chosen; nullptr when there is none.
    const COutputProfile* profile = nullptr;
    // The first picture held for its display time after the lead-in, and exact frame rates
    // (30000/1001 at 29.97), so the video lasts every second asked; off for projects.
    bool showEverySecondAsked = false;
};
