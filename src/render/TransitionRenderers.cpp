#include "render/TransitionRenderers.h"

#include "model/TransitionType.h"
#include "render/BlendMotionTransitions.h"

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
};

const Entry* Find(int typeId) {
    for (const Entry& entry : kRenderers)
        if (entry.typeId == typeId)
            return &entry;
    return nullptr;
}

}  // namespace

std::unique_ptr<CTransitionRenderer> MakeTransitionRenderer(int typeId, CSegment& segment) {
    const Entry* entry = Find(typeId);
    return entry ? entry->make(segment) : nullptr;
}

bool HasTransitionRenderer(int typeId) {
    return Find(typeId) != nullptr;
}
