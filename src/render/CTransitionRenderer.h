#pragma once

#include <cstdint>
#include <memory>

#include "gfx/CBitmap.h"
#include "render/CRenderContext.h"

class CTransitionSetting;

// What a transition works with during one segment: the context (canvas and incoming layer), the
// outgoing picture as the canvas held it when the segment began, and the picture's settings.
struct CSegment {
    CRenderContext& context;
    CBitmap outgoing;
    const CTransitionSetting& setting;
    int effectId;
    std::uint32_t background;

    int Width() const { return context.Width(); }
    int Height() const { return context.Height(); }
    // T: the transition's frame count.
    int Frames() const { return context.transitionFrames; }
    CSurface& Canvas() const { return context.canvasGraphics; }
    CPictureLayer& Layer() const { return context.layer; }
};

// One transition of one segment. The segment loop makes it after the incoming picture is prepared,
// advances a still incoming picture to its state after the transition, calls Begin, and then, for
// every transition frame, steps a moving incoming picture, calls DrawFrame and delivers the canvas.
class CTransitionRenderer {
public:
    explicit CTransitionRenderer(CSegment& owner) : segment(owner) {}
    virtual ~CTransitionRenderer() = default;
    CTransitionRenderer(const CTransitionRenderer&) = delete;
    CTransitionRenderer& operator=(const CTransitionRenderer&) = delete;

    // False for transitions that hold the incoming picture still while they run.
    virtual bool MovesIncoming() const { return true; }
    // Set-up that needs the incoming layer in its transition state (cutting pieces of it).
    virtual void Begin() {}
    // Composes transition frame k (0 to T - 1) on the canvas, leaving the canvas surface's
    // opacity, transform and clip reset.
    virtual void DrawFrame(int k) = 0;

protected:
    CSegment& segment;
};

using TransitionRendererFactory = std::unique_ptr<CTransitionRenderer> (*)(CSegment& segment);
