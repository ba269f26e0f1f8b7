#pragma once

#include "render/CTransitionRenderer.h"

// Transitions that cut the pictures into pieces and move the pieces.
std::unique_ptr<CTransitionRenderer> MakeAccordionTransition(CSegment& segment);
std::unique_ptr<CTransitionRenderer> MakeDoorTransition(CSegment& segment);
std::unique_ptr<CTransitionRenderer> MakeBlindsTransition(CSegment& segment);
std::unique_ptr<CTransitionRenderer> MakePolygonTransition(CSegment& segment);
