/*
 * Draws frames of four transitions from the outgoing picture to the incoming layer on a segment's
 * canvas: cross-fade, zoom, spin and wipe. Each renderer is made by a factory function and called
 * with a frame number k. The zoom, spin and wipe renderers keep their geometry in a motion object
 * built from the segment's size and frame count. That object advances on every DrawFrame call, so
 * frames must be drawn once each and in order from the first.
 */
#include "render/BlendMotionTransitions.h"

#include <QRectF>

#include "model/CTransitionSetting.h"

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kBlack = 0xFF000000u;
constexpr float kZoomOpacity = 0.85f;
constexpr float kSpinDegreesPerFrame = 30.0f;

QRectF ToQRectF(const FloatRect& rect) {
    return QRectF(rect.x, rect.y, rect.w, rect.h);
}

void Add(FloatRect& rect, const FloatRect& step) {
    rect.x += step.x;
    rect.y += step.y;
    rect.w += step.w;
    rect.h += step.h;
}

// A cross-fade, directly (mode 0) or through white (1) or black (2).
class CAlphaTransition final : public CTransitionRenderer {
public:
    explicit CAlphaTransition(CSegment& s) : CTransitionRenderer(s), mode(s.setting.Param(0)) {}

    void DrawFrame(int k) override {
        CSurface& canvas = segment.Canvas();
        const float T = float(segment.Frames());
        const QPointF origin(0, 0);
        if (mode == 0) {
            canvas.DrawImage(segment.outgoing, origin);
            // The incoming layer's opacity is (k+1)/T, so with T = 10 it is 0.1 at frame 0 and
            // fully opaque at frame 9.
            DrawFaded(canvas, segment.Layer().bitmap, float(k + 1) / T);
            return;
        }
        const std::uint32_t fill = mode == 1 ? kWhite : kBlack;
        // In the first half the fill covers the outgoing picture at opacity 2(k+1)/T. In the
        // second half the incoming picture fades in over a plain fill. With T = 10, k = 4 gives a
        // full fill and k = 5 gives the incoming picture at 0.2.
        const int half = segment.Frames() / 2;
        const QRectF frame(0, 0, segment.Width(), segment.Height());
        if (k < half) {
            canvas.DrawImage(segment.outgoing, origin);
            canvas.SetOpacity(float(k + 1) * 2.0f / T);
            canvas.FillRect(frame, fill);
            canvas.ResetOpacity();
        } else {
            canvas.FillRect(frame, fill);
            DrawFaded(canvas, segment.Layer().bitmap, float(k - half + 1) * 2.0f / T);
        }
    }

private:
    static void DrawFaded(CSurface& canvas, const CBitmap& image, float alpha) {
        canvas.SetOpacity(alpha);
        canvas.DrawImage(image, QPointF(0, 0));
        canvas.ResetOpacity();
    }

    int mode;
};

// The outgoing picture flies toward the viewer and fades (direction 0), or the incoming one
// arrives from close up and fades in (1).
class CZoomTransition final : public CTransitionRenderer {
public:
    explicit CZoomTransition(CSegment& s)
        : CTransitionRenderer(s), motion(s.setting.Param(0), s.Width(), s.Height(), s.Frames()) {}

    void DrawFrame(int k) override {
        motion.Step();
        CSurface& canvas = segment.Canvas();
        const bool outgoingZooms = motion.direction == 0;
        const CBitmap& still = outgoingZooms ? segment.Layer().bitmap : segment.outgoing;
        const CBitmap& zoomed = outgoingZooms ? segment.outgoing : segment.Layer().bitmap;
        canvas.DrawImage(still, QPointF(0, 0));
        canvas.SetOpacity(motion.Alpha(k));
        canvas.DrawImage(zoomed, ToQRectF(motion.rect));
        canvas.ResetOpacity();
    }

private:
    ZoomMotion motion;
};

// The outgoing picture spins and shrinks into the centre, then the incoming one spins out of it.
class CSpinTransition final : public CTransitionRenderer {
public:
    explicit CSpinTransition(CSegment& s)
        : CTransitionRenderer(s), motion(s.setting.Param(0), s.Width(), s.Height(), s.Frames()) {}

    void DrawFrame(int k) override {
        motion.Step(k);
        CSurface& canvas = segment.Canvas();
        canvas.Clear(segment.background);
        canvas.RotateAbout(motion.angle, QPointF(segment.Width() / 2, segment.Height() / 2));
        canvas.DrawImage(motion.ShowsIncoming(k) ? segment.Layer().bitmap : segment.outgoing, ToQRectF(motion.rect));
        canvas.ResetTransform();
    }

private:
    SpinMotion motion;
};

// The incoming picture slides in over the outgoing one, or pushes it out.
class CWipeTransition final : public CTransitionRenderer {
public:
    explicit CWipeTransition(CSegment& s)
        : CTransitionRenderer(s),
          motion(s.setting.Param(0), s.setting.Param(1) != 0, s.Width(), s.Height(), s.Frames()) {}

    void DrawFrame(int) override {
        motion.Step();
        CSurface& canvas = segment.Canvas();
        canvas.DrawImage(segment.outgoing, QPointF(motion.outgoingX, motion.outgoingY));
        canvas.DrawImage(segment.Layer().bitmap, QPointF(motion.incomingX, motion.incomingY));
    }

private:
    WipeMotion motion;
};

}  // namespace

ZoomMotion::ZoomMotion(int zoomDirection, int width, int height, int frameCount)
    : direction(zoomDirection), frames(frameCount) {
    const float W = float(width), H = float(height), T = float(frameCount);
    const FloatRect full{0, 0, W, H};
    // close is the picture enlarged five times about its centre. In T steps the rect moves between
    // full and close: with W = 100 and T = 10, the width changes by 40 per frame between 100 and
    // 500.
    const FloatRect close{-2 * W, -2 * H, 5 * W, 5 * H};
    const FloatRect closer{-2 * W / T, -2 * H / T, 4 * W / T, 4 * H / T};
    rect = direction == 0 ? full : close;
    step = direction == 0 ? closer : FloatRect{-closer.x, -closer.y, -closer.w, -closer.h};
}

void ZoomMotion::Step() {
    Add(rect, step);
}

float ZoomMotion::Alpha(int k) const {
    // For direction 0 the zoomed picture's opacity falls from 0.85 toward 0, and for direction 1
    // it rises from 0. With T = 10, k = 5 gives 0.425.
    const float progress = float(k) / float(frames);
    return (direction == 0 ? 1.0f - progress : progress) * kZoomOpacity;
}

// In the first half the rect shrinks to nothing at the centre in firstHalf steps, and in the
// second half it grows back in secondHalf steps. An odd frame count gives the extra frame to the
// second half. With fewer than two frames the first half's step stays zero.
SpinMotion::SpinMotion(int direction, int frameWidth, int frameHeight, int frames)
    : firstHalf(frames / 2),
      secondHalf(frames - frames / 2),
      width(frameWidth),
      height(frameHeight),
      turn(direction == 0 ? kSpinDegreesPerFrame : -kSpinDegreesPerFrame),
      rect{0, 0, float(frameWidth), float(frameHeight)},
      step{0, 0, 0, 0} {
    if (firstHalf > 0) {
        const float h1 = float(firstHalf);
        step = {float(width) * 0.5f / h1, float(height) * 0.5f / h1, -float(width) / h1, -float(height) / h1};
    }
}

// At frame firstHalf the angle is reset and the step reversed. For example, with secondHalf = 5
// and turn 30, 150 % 360 = 150, so the angle becomes 210. It is then 240 after this frame's turn
// and 360 at the fifth frame.
void SpinMotion::Step(int k) {
    if (k == firstHalf) {
        // Makes the angle a whole number of turns at the last frame.
        angle = 360.0f - float(int(float(secondHalf) * turn) % 360);
        const float h2 = float(secondHalf);
        step = {-float(width) * 0.5f / h2, -float(height) * 0.5f / h2, float(width) / h2, float(height) / h2};
    }
    angle += turn;
    Add(rect, step);
}

WipeMotion::WipeMotion(int direction, bool pushes, int width, int height, int frames) : push(pushes) {
    const float W = float(width), H = float(height), T = float(frames);
    struct Start {
        float x, y, stepX, stepY;
    };
    const Start starts[] = {
        {-W, 0, W / T, 0},   // left to right
        {W, 0, -W / T, 0},   // right to left
        {0, H, 0, -H / T},   // bottom to up
        {0, -H, 0, H / T},   // up to bottom
    };
    // A direction outside 0 to 3 falls back to left to right. Each start puts the incoming picture
    // one frame's width or height off the canvas and moves it W/T or H/T per frame, so after T
    // steps it sits at the origin.
    const Start& start = starts[direction >= 0 && direction < 4 ? direction : 0];
    incomingX = start.x;
    incomingY = start.y;
    stepX = start.stepX;
    stepY = start.stepY;
}

void WipeMotion::Step() {
    incomingX += stepX;
    incomingY += stepY;
    // When pushing, the outgoing picture moves by the same step, so it leaves at the same pace as
    // the incoming picture arrives.
    if (push) {
        outgoingX += stepX;
        outgoingY += stepY;
    }
}

std::unique_ptr<CTransitionRenderer> MakeAlphaTransition(CSegment& segment) {
    return std::make_unique<CAlphaTransition>(segment);
}

std::unique_ptr<CTransitionRenderer> MakeZoomTransition(CSegment& segment) {
    return std::make_unique<CZoomTransition>(segment);
}

std::unique_ptr<CTransitionRenderer> MakeSpinTransition(CSegment& segment) {
    return std::make_unique<CSpinTransition>(segment);
}

std::unique_ptr<CTransitionRenderer> MakeWipeTransition(CSegment& segment) {
    return std::make_unique<CWipeTransition>(segment);
}
