#pragma once

#include <functional>

// The output page's progress information for the slideshow being produced; the progress
// callback ignores a block whose tag is not 5.
struct ProgressInfo {
    static constexpr int kTag = 5;

    void* page = nullptr;
    int tag = kTag;
    int index = 0;
    int base = 0;       // overall progress (0 to 65535) before this slideshow
    float share = 0.0f;  // this slideshow's part of the whole
};

// Overall progress: the slideshow's own position (0 to 65535) with the block it belongs to.
using ProductionProgress = std::function<void(int position, const ProgressInfo& info)>;
