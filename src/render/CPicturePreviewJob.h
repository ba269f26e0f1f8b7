#pragma once

#include <memory>
#include <string>

#include "model/TvSystem.h"
#include "render/CFrameSink.h"
#include "render/CRenderJob.h"

// A preview of one picture's transition and image effect. The job is the picture the renderer
// reads: its path, effect id (EFFECT_RANDOM is resolved by the preview thread), durations,
// transition and background (opaque black) come from CPictureRenderJob.
class CPicturePreviewJob : public CPictureRenderJob {
public:
    int tvSystem = TV_PAL;
    int aspect = 0;  // 0: 224 x 168, 1: 224 x 126
    std::string secondPath;  // the caller's, not read by the player
    // The preview window the frames are painted into.
    std::shared_ptr<CFrameSink> window;
};
