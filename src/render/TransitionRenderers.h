#pragma once

#include <memory>

#include "render/CTransitionRenderer.h"

// The renderer of a transition type id (0 to 17); nullptr for an id without one.
std::unique_ptr<CTransitionRenderer> MakeTransitionRenderer(int typeId, CSegment& segment);
// Whether an id has a renderer.
bool HasTransitionRenderer(int typeId);
