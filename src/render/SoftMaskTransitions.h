#pragma once

#include <functional>
#include <limits>

#include "render/CTransitionRenderer.h"

// Transitions that fade the outgoing picture away behind a moving edge, leaving a soft trail; the
// incoming picture moves with its effect underneath.
std::unique_ptr<CTransitionRenderer> MakeSweepTransition(CSegment& segment);
std::unique_ptr<CTransitionRenderer> MakeDiagonalSweepTransition(CSegment& segment);
std::unique_ptr<CTransitionRenderer> MakeShutterTransition(CSegment& segment);
std::unique_ptr<CTransitionRenderer> MakeCircleTransition(CSegment& segment);
std::unique_ptr<CTransitionRenderer> MakeClockTransition(CSegment& segment);

// How the mask of one of these transitions grows. Every frame takes `subSteps` sub-steps; at each
// the edge travels `step` further and every pixel inside the mask keeps `fade` of its opacity.
// `coordinate` maps a pixel centre to the travel at which the edge reaches it: the pixel is inside
// once the accumulated travel exceeds it.
struct SoftMask {
    static constexpr float kNever = std::numeric_limits<float>::infinity();

    int subSteps = 1;
    float step = 0;  // the sub-step length s, or the angle of a clock sub-step
    float fade = 0;  // f
    // From this travel on the mask is the whole frame (the shutter's edges have met).
    float wholeFrameFrom = kNever;
    // Clock: a pixel also covered by the neighbouring sector once the travel exceeds its
    // coordinate plus this angle leaves the even-odd mask (0: never).
    float period = 0;
    std::function<float(float x, float y)> coordinate;
    // The coordinate depends on x alone (every row alike) or on y alone (each row uniform).
    bool alongX = false;
    bool alongY = false;
};

// The mask of a soft-mask transition type (14, 6, 12, 3 or 4) with its two parameters, on a
// frame of width x height over `frames` transition frames.
SoftMask SoftMaskOf(int typeId, int param0, int param1, int width, int height, int frames);
