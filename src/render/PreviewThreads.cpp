/*
 * Runs the work of the two preview kinds. Each builds a render context that paints to the job's
 * window and polls the given stop event, then calls the render functions to draw. Both call
 * `ended` before their last paint or callback.
 */
#include "render/PreviewThreads.h"

#include <chrono>

#include "model/CSlideshow.h"
#include "model/ImageEffect.h"
#include "platform/AutoResetEvent.h"
#include "render/CPicturePrefetch.h"
#include "render/CPicturePreviewJob.h"
#include "render/CRenderContext.h"
#include "render/CShowPreviewJob.h"
#include "render/RenderShow.h"

namespace {

// How long the show preview waits before it starts.
constexpr std::chrono::milliseconds kShowStartDelay{1000};

void PreparePreview(CRenderContext& context, CFrameSink* window, AutoResetEvent& stop, int tvSystem) {
    context.screenGraphics = window;
    context.stopEvent = &stop;
    context.frameInterval = PreviewFrameInterval(tvSystem);
    // Resets effectFrame so the first segment's rotation starts at angle 0.
    context.effectFrame = 0;
}

}  // namespace

int PlayPicturePreview(CPicturePreviewJob& job, AutoResetEvent& stop, const std::function<void()>& ended) {
    const QSize size = PreviewFrameSize(job.aspect);
    const int fps = PreviewFramesPerSecond(job.tvSystem);
    CRenderContext context(RENDER_PICTURE_PREVIEW, size.width(), size.height(), job);
    PreparePreview(context, job.window.get(), stop, job.tvSystem);
    if (job.effectId == EFFECT_RANDOM)
        job.effectId = ResolveRandomEffect();

    // In picture-preview mode BeginShow only paints the fitted still picture. Frame counts are
    // whole seconds times fps.
    int result = BeginShow(context);
    if (result == RENDER_GO_ON) {
        context.transitionFrames = job.transitionSeconds * fps;
        context.segmentFrames = (job.transitionSeconds + job.displaySeconds) * fps;
        result = RenderSegment(context);
    }
    ended();
    // Repaints the still picture over the last frame. Its result is ignored.
    BeginShow(context);
    return result;
}

int PlayShowPreview(const CShowPreviewJob& job, AutoResetEvent& stop, const std::function<void()>& ended) {
    // A stop during the second's wait ends the show at once, on its still first picture, instead
    // of after the wait and the decode of the first picture.
    if (job.waitCursor)
        job.waitCursor(true);
    // True when stop was signalled during the wait. The show then skips rendering, paints the
    // first picture, and returns RENDER_STOPPED.
    const bool stoppedWaiting = stop.WaitFor(kShowStartDelay);
    if (job.waitCursor)
        job.waitCursor(false);

    // A job without a slideshow renders an empty one, for which BeginShow draws nothing.
    const CSlideshow empty("", "", "");
    CSlideshowRenderJob renderJob(job.slideshow ? *job.slideshow : empty);
    renderJob.background = job.background;
    const int fps = PreviewFramesPerSecond(job.tvSystem);
    // The prefetch lives on this stack for the whole render, and the context holds only a pointer
    // to it.
    CPicturePrefetch prefetch(renderJob, job.width, job.height, fps);
    CRenderContext context(RENDER_SHOW_PREVIEW, job.width, job.height, renderJob);
    PreparePreview(context, job.window.get(), stop, job.tvSystem);
    context.prefetch = &prefetch;
    int result = RENDER_STOPPED;
    if (stoppedWaiting)
        EndShow(context);
    else
        result = RenderSlideshow(context, fps);

    if (result != RENDER_STOPPED && job.notifyWindow)
        job.notifyWindow();
    ended();
    if (job.mainWindow)
        job.mainWindow();
    return result;
}
