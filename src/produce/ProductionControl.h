#pragma once

#include "produce/ProgressInfo.h"

class AutoResetEvent;

// The output page's side of a production: its progress block, callback and events.
struct ProductionControl {
    ProgressInfo progressInfo;
    ProductionProgress progressCallback;
    AutoResetEvent* stopEvent = nullptr;
    AutoResetEvent* stoppedEvent = nullptr;
    // The command line's make: the first picture held for its display time, exact frame rates.
    bool showEverySecondAsked = false;
};
