/*
 * Maps transition type ids to renderer factories through one constant table that is searched
 * linearly. Both public functions go through Find, so an id has a renderer exactly when it has a
 * row.
 */
#include "render/TransitionRenderers.h"

#include "model/TransitionType.h"
#include "render/BlendMotionTransitions.h"
#include "render/FoldingPieceTransitions.h"
#include "render/StripTransitions.h"
#include "render/SoftMaskTransitions.h"

namespace {

struct Entry {
    int typeId;
    TransitionRendererFactory make;
};

// One row per transition type; each family's source file provides the factories of its members.
constexpr Entry kRenderers[] = {
    // Blend and motion
    {TRANSITION_ALPHA, &MakeAlphaTransition},
    {TRANSITION_ZOOM, &MakeZoomTransition},
    {TRANSITION_SPIN, &MakeSpinTransition},
    {TRANSITION_WIPE, &MakeWipeTransition},
    // Perspective strip
    {TRANSITION_FLIP, &MakeFlipTransition},
    {TRANSITION_FLY, &MakeFlyTransition},
    {TRANSITION_ROTATE_IN, &MakeRotateInTransition},
    {TRANSITION_CUBE_FLY, &MakeCubeFlyTransition},
    {TRANSITION_TWIST, &MakeTwistTransition},
    // Folding and piece
    {TRANSITION_ACCORDION, &MakeAccordionTransition},
    {TRANSITION_DOOR, &MakeDoorTransition},
    {TRANSITION_BLIND, &MakeBlindsTransition},
    {TRANSITION_POLYGON, &MakePolygonTransition},
    // Soft mask
    {TRANSITION_SWEEP, &MakeSweepTransition},
    {TRANSITION_DIAGONAL_SWEEP, &MakeDiagonalSweepTransition},
    {TRANSITION_SHUTTER, &MakeShutterTransition},
    {TRANSITION_CIRCLE, &MakeCircleTransition},
    {TRANSITION_CLOCK, &MakeClockTransition},
};

// The first matching row wins. The function returns nullptr when no row matches.
const Entry* Find(int typeId) {
    for (const Entry& entry : kRenderers)
        if (entry.typeId == typeId)
            return &entry;
    return nullptr;
}

}  // namespace

std::unique_ptr<CTransitionRenderer> MakeTransitionRenderer(int typeId, CSegment& segment) {
    const Entry* entry = Find(typeId);
    // No factory is called for an unknown id.
    return entry ? entry->make(segment) : nullptr;
}

bool HasTransitionRenderer(int typeId) {
    return Find(typeId) != nullptr;
}
