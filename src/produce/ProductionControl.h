#pragma once

#include "produce/ProgressInfo.h"

class AutoResetEvent;

// The output page's side of a production: its progress block, callback and events.
struct ProductionControl {
    ProgressInfo progressInfo;
    ProductionProgress progressCallback;
    AutoResetEvent* stopEvent = nullptr;
    AutoResetEvent* stoppedEvent = nullptr;
};
