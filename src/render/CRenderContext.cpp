/*
 * Sets up a render context sized to the frame, with an RGB24 canvas for production and ARGB32
 * otherwise.
 */
#include "render/CRenderContext.h"

#include "model/TvSystem.h"
#include "render/I420.h"

CRenderContext::CRenderContext(RenderMode renderMode, int width, int height, const CRenderJob& renderJob)
    : mode(renderMode),
      canvas(width, height, renderMode == RENDER_PRODUCTION ? CBitmap::RGB24 : CBitmap::ARGB32),
      frameRect(0, 0, width, height),
      canvasGraphics(canvas),
      lastTick(Clock::now()),
      layer(width, height),
      job(renderJob) {
    // Only production encodes, so only it gets the I420 buffer.
    if (mode == RENDER_PRODUCTION)
        frameBuffer.resize(I420Size(width, height));
}

int PreviewFrameInterval(int tvSystem) {
    // Any system other than PAL gets the NTSC interval.
    return tvSystem == TV_PAL ? 40 : 33;
}

int PreviewFramesPerSecond(int tvSystem) {
    return tvSystem == TV_PAL ? 25 : 30;
}

QSize PreviewFrameSize(int aspect) {
    // Any aspect other than 1 gets the 4:3 height.
    return QSize(224, aspect == 1 ? 126 : 168);
}
