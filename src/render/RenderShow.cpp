/*
 * Drives the rendering of a slideshow frame by frame. BeginShow plays the lead-in: the first
 * picture fades in from white. Then RenderSegment renders each further picture: transition frames
 * drawn from a copy of the last canvas, then display frames. Each frame goes through DeliverFrame,
 * either to the encoder as I420 or to the screen at a paced interval. Every delivery polls the
 * stop event, and any result other than RENDER_GO_ON ends the loops. pictureIndex, segmentFrames
 * and transitionFrames must be set on the context before these calls.
 */
#include "render/RenderShow.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "gfx/CPictureSource.h"
#include "model/CTransitionSetting.h"
#include "model/TransitionType.h"
#include "platform/AutoResetEvent.h"
#include "render/CPicturePrefetch.h"
#include "render/CFrameSink.h"
#include "render/CRenderContext.h"
#include "render/CRenderJob.h"
#include "render/I420.h"
#include "render/ImageEffects.h"
#include "render/PrepareLayer.h"
#include "render/TransitionRenderers.h"

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

// Draws the whole picture fitted into the frame, centred, over what the canvas holds.
void FitPicture(CRenderContext& context, const std::string& path) {
    // Fits the longer relative side. Example: frame 1280 x 720, picture 3000 x 4000: width = 3000
    // * 720 / 4000 = 540 and left = 370. The resample size is rounded and at least 1.
    CPictureSource picture;
    const float W = float(context.Width()), H = float(context.Height());
    if (!picture.Load(path, context.Width(), context.Height()) || W <= 0 || H <= 0)
        return;
    const float pw = float(picture.Width()), ph = float(picture.Height());
    float left = 0, top = 0, width = W, height = H;
    if (H / W < ph / pw) {
        width = pw * H / ph;
        left = (W - width) * 0.5f;
    } else {
        height = ph * W / pw;
        top = (H - height) * 0.5f;
    }
    const CBitmap fitted = picture.Resample(std::max(1, int(width + 0.5f)), std::max(1, int(height + 0.5f)));
    context.canvasGraphics.DrawImage(fitted, QRectF(left, top, width, height));
}

void PaintToScreen(CRenderContext& context) {
    if (context.screenGraphics)
        context.screenGraphics->PaintFrame(context.canvas);
}

// A context without a stop event never stops.
int PollStop(CRenderContext& context) {
    return context.stopEvent && context.stopEvent->Poll() ? RENDER_STOPPED : RENDER_GO_ON;
}

int DeliverToEncoder(CRenderContext& context) {
    ConvertToI420(context.canvas, context.frameBuffer.data());
    if (context.encodeFrame) {
        // A nonzero encoder result is returned as it is, skipping the progress update and the stop
        // poll.
        if (const int result = context.encodeFrame(context.frameBuffer.data()))
            return result;
    }
    context.progress += context.progressStep;
    if (context.progressCallback)
        context.progressCallback(int(context.progress));
    return PollStop(context);
}

int DeliverToScreen(CRenderContext& context) {
    using namespace std::chrono;
    // Sleeps the rest of frameInterval since the last paint: with an interval of 40 ms and 15 ms
    // elapsed, it sleeps 25 ms. lastTick is taken after the sleep, so time lost on a slow frame is
    // not made up.
    const auto elapsed = duration_cast<milliseconds>(CRenderContext::Clock::now() - context.lastTick);
    if (elapsed.count() < context.frameInterval)
        std::this_thread::sleep_for(milliseconds(context.frameInterval) - elapsed);
    context.lastTick = CRenderContext::Clock::now();
    PaintToScreen(context);
    return PollStop(context);
}

// The display frames of a segment from frame `first` on: the picture alone, moving with its effect.
int RenderDisplay(CRenderContext& context, int first, int effectId, std::uint32_t background) {
    int result = RENDER_GO_ON;
    // Returns RENDER_GO_ON without drawing when first is already at or past segmentFrames.
    // Continuing effectFrame keeps the rotation's angle running on from the transition.
    for (int k = first; k < context.segmentFrames && result == RENDER_GO_ON; ++k) {
        StepEffect(context.layer, context.effectFrame, effectId, background);
        ++context.effectFrame;
        context.canvasGraphics.DrawImage(context.layer.bitmap, QPointF(0, 0));
        result = DeliverFrame(context);
    }
    return result;
}

}  // namespace

const CTransitionSetting* GetTransitionSetting(const CRenderContext& context) {
    return context.job.TransitionOf(context.pictureIndex);
}

int GetImageEffect(const CRenderContext& context) {
    return context.job.ImageEffectOf(context.pictureIndex);
}

std::uint32_t GetBackground(const CRenderContext& context) {
    return context.job.background;
}

CBitmap CopyCanvas(const CRenderContext& context) {
    return context.canvas.Copy(context.frameRect, CBitmap::RGB24);
}

void PreparePicture(CRenderContext& context) {
    const int index = context.pictureIndex;
    // Uses the prefetched layer when it holds this index, and otherwise loads the picture here.
    // Prefetching the next one then overlaps its decode with this segment's frames.
    if (!context.prefetch || !context.prefetch->Take(index, context.segmentFrames, context.layer))
        PrepareLayer(context.layer, context.job.PicturePath(index), GetImageEffect(context), context.segmentFrames);
    if (context.prefetch)
        context.prefetch->Start(index + 1);
}

int DeliverFrame(CRenderContext& context) {
    return context.mode == RENDER_PRODUCTION ? DeliverToEncoder(context) : DeliverToScreen(context);
}

int BeginShow(CRenderContext& context) {
    if (context.job.PictureCount() == 0)
        return RENDER_GO_ON;
    // An empty job gets no lead-in. The picture preview gets only a still, fitted picture and no
    // fade.
    if (context.mode == RENDER_PICTURE_PREVIEW) {
        FitPicture(context, context.job.PicturePath(0));
        context.lastTick = CRenderContext::Clock::now();
        PaintToScreen(context);
        return RENDER_GO_ON;
    }
    PreparePicture(context);
    context.lastTick = CRenderContext::Clock::now();
    const int effectId = GetImageEffect(context);
    const std::uint32_t background = GetBackground(context);
    const int frames = context.segmentFrames;
    // Opacity rises as (k+1)/fade and holds at 1. With fade 25, frame 0 is at 0.04 and frame 24
    // onward is opaque. Without fadeFrames, the fade spans the whole segment.
    const int fade = context.fadeFrames > 0 ? std::min(context.fadeFrames, frames) : frames;
    int result = RENDER_GO_ON;
    for (int k = 0; k < frames; ++k) {
        StepEffect(context.layer, context.effectFrame, effectId, background);
        ++context.effectFrame;
        context.canvasGraphics.FillRect(context.frameRect, kWhite);
        context.canvasGraphics.SetOpacity(float(std::min(k + 1, fade)) / float(fade));
        context.canvasGraphics.DrawImage(context.layer.bitmap, QPointF(0, 0));
        context.canvasGraphics.ResetOpacity();
        result = DeliverFrame(context);
        if (result != RENDER_GO_ON)
            return result;
    }
    return result;
}

int RenderSegment(CRenderContext& context) {
    const CTransitionSetting* setting = GetTransitionSetting(context);
    const bool known = setting && setting->type >= 0 && setting->type < kConcreteTransitionCount;
    // An unknown type ends the picture preview. A show still displays the picture, with a hard cut,
    // so that the video keeps the length the slideshow was measured at.
    if (!known && context.mode == RENDER_PICTURE_PREVIEW)
        return RENDER_GO_ON;
    // Keeps the transition between 0 and the segment's length.
    context.transitionFrames = std::clamp(context.transitionFrames, 0, std::max(context.segmentFrames, 0));
    const int effectId = GetImageEffect(context);
    const std::uint32_t background = GetBackground(context);
    if (!known || context.transitionFrames == 0) {
        context.effectFrame = 0;
        PreparePicture(context);
        return RenderDisplay(context, 0, effectId, background);
    }

    // The previous picture's last frame is copied before PreparePicture replaces the layer,
    // because it is the outgoing image of the transition.
    CSegment segment{context, CopyCanvas(context), *setting, effectId, background};
    context.effectFrame = 0;
    PreparePicture(context);
    const std::unique_ptr<CTransitionRenderer> renderer = MakeTransitionRenderer(setting->type, segment);
    if (!renderer)
        return RenderDisplay(context, 0, effectId, background);
    const bool moves = renderer->MovesIncoming();
    // A renderer that keeps the incoming picture still gets the layer as it will be at the end of
    // the transition. effectFrame still counts up, so the display frames carry on from the same
    // angle.
    if (!moves)
        JumpEffect(context.layer, context.transitionFrames, effectId, background);
    renderer->Begin();
    for (int k = 0; k < context.transitionFrames; ++k) {
        if (moves)
            StepEffect(context.layer, context.effectFrame, effectId, background);
        renderer->DrawFrame(k);
        ++context.effectFrame;
        if (const int result = DeliverFrame(context); result != RENDER_GO_ON)
            return result;
    }
    return RenderDisplay(context, context.transitionFrames, effectId, background);
}

int EndShow(CRenderContext& context) {
    // Only the show preview paints a closing still. Other modes get RENDER_SETUP_FAILED and
    // nothing is drawn.
    if (context.mode != RENDER_SHOW_PREVIEW)
        return RENDER_SETUP_FAILED;
    if (context.job.PictureCount() > 0)
        FitPicture(context, context.job.PicturePath(0));
    PaintToScreen(context);
    return RENDER_GO_ON;
}

int RenderSlideshow(CRenderContext& context, int framesPerSecond, const ShowTiming& timing) {
    const CRenderJob& job = context.job;
    // Frames from the show's start to a time: whole frames per second, or the frame nearest it.
    const auto frameAt = [&](long long seconds) {
        // Segment lengths are differences of frame positions from the show's start, so rounding
        // never builds up: all segments together come to exactly frameAt of the total seconds.
        return timing.exactRate > 0.0 ? std::llround(double(seconds) * timing.exactRate) : seconds * framesPerSecond;
    };
    long long seconds = 1;  // the lead-in
    if (timing.holdFirstPicture && job.PictureCount() > 0)
        seconds += job.DisplaySecondsOf(0);
    context.pictureIndex = 0;
    context.effectFrame = 0;
    context.segmentFrames = static_cast<int>(frameAt(seconds));
    context.fadeFrames = static_cast<int>(frameAt(1));
    int result = BeginShow(context);
    // The one-second fade applies only to this lead-in and does not carry into later BeginShow
    // calls.
    context.fadeFrames = 0;
    for (int i = 1; i < job.PictureCount() && result == RENDER_GO_ON; ++i) {
        const long long start = seconds;
        seconds += job.TransitionSecondsOf(i) + job.DisplaySecondsOf(i);
        context.pictureIndex = i;
        context.transitionFrames = static_cast<int>(frameAt(start + job.TransitionSecondsOf(i)) - frameAt(start));
        context.segmentFrames = static_cast<int>(frameAt(seconds) - frameAt(start));
        result = RenderSegment(context);
    }
    // The closing still is painted even after a stop or an error.
    if (context.mode == RENDER_SHOW_PREVIEW)
        EndShow(context);
    return result;
}

int RenderPicturePreview(CRenderContext& context, int framesPerSecond) {
    const CRenderJob& job = context.job;
    context.pictureIndex = 0;
    BeginShow(context);
    // Frame counts are whole seconds times fps. The second BeginShow repaints the still picture,
    // and the results of both are ignored.
    context.transitionFrames = job.TransitionSecondsOf(0) * framesPerSecond;
    context.segmentFrames = (job.TransitionSecondsOf(0) + job.DisplaySecondsOf(0)) * framesPerSecond;
    const int result = RenderSegment(context);
    BeginShow(context);
    return result;
}
