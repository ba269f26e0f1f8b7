#pragma once

#include "render/CTransitionRenderer.h"

// Transitions that blend or move whole pictures; the incoming picture moves with its effect.
std::unique_ptr<CTransitionRenderer> MakeAlphaTransition(CSegment& segment);
std::unique_ptr<CTransitionRenderer> MakeZoomTransition(CSegment& segment);
std::unique_ptr<CTransitionRenderer> MakeSpinTransition(CSegment& segment);
std::unique_ptr<CTransitionRenderer> MakeWipeTransition(CSegment& segment);

// The geometry of these transitions, stepped before each transition frame is drawn.

struct FloatRect {
    float x, y, w, h;
};

// The rectangle the zoomed picture is drawn into, and its opacity at frame k.
struct ZoomMotion {
    ZoomMotion(int direction, int width, int height, int frames);
    void Step();
    float Alpha(int k) const;

    int direction;
    int frames;
    FloatRect rect;
    FloatRect step;
};

// The turn and the rectangle of the spinning picture: the outgoing one shrinks into the centre over
// the first half, the incoming one grows out of it over the second.
struct SpinMotion {
    SpinMotion(int direction, int width, int height, int frames);
    void Step(int k);
    // Whether frame k shows the incoming picture.
    bool ShowsIncoming(int k) const { return k >= firstHalf; }

    int firstHalf, secondHalf;
    int width, height;
    float turn;  // degrees per frame
    float angle = 0;
    FloatRect rect;
    FloatRect step;
};

// Where the two pictures of a wipe are drawn.
struct WipeMotion {
    WipeMotion(int direction, bool push, int width, int height, int frames);
    void Step();

    bool push;
    float incomingX, incomingY;
    float outgoingX = 0, outgoingY = 0;
    float stepX, stepY;
};
