#pragma once

#include <QRect>
#include <QSize>

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

#include "gfx/CBitmap.h"
#include "gfx/CSurface.h"
#include "render/CPictureLayer.h"
#include "render/RenderMode.h"

class AutoResetEvent;
class CFrameSink;
class CPicturePrefetch;
class CRenderJob;

// Everything one show needs while it renders: the canvas that holds the last delivered frame, the
// incoming picture's layer, where frames go and how far the show has come. Owned by the thread
// that renders.
class CRenderContext {
public:
    using Clock = std::chrono::steady_clock;
    // The encoder's per-frame entry: the I420 frame; a nonzero result is an encoder error.
    using EncodeFrame = std::function<int(const std::uint8_t* frame)>;
    // The job's progress callback, its progress information already bound: 0 to 65535.
    using ProgressCallback = std::function<void(int progress)>;

    CRenderContext(RenderMode mode, int width, int height, const CRenderJob& job);
    CRenderContext(const CRenderContext&) = delete;
    CRenderContext& operator=(const CRenderContext&) = delete;

    RenderMode mode;
    CBitmap canvas;
    QRect frameRect;
    CSurface canvasGraphics;
    CFrameSink* screenGraphics = nullptr;  // preview modes
    int pictureIndex = 0;
    int effectFrame = 0;
    int segmentFrames = 0;
    int transitionFrames = 0;
    // The lead-in's fade lasts this many frames of its segment; 0: all of them.
    int fadeFrames = 0;
    AutoResetEvent* stopEvent = nullptr;
    Clock::time_point lastTick;
    int frameInterval = 40;  // preview modes, milliseconds
    CPictureLayer layer;
    CPicturePrefetch* prefetch = nullptr;  // slideshow preview: the next picture made ready meanwhile
    EncodeFrame encodeFrame;  // production
    double progress = 0.0;
    double progressStep = 0.0;
    ProgressCallback progressCallback;
    const CRenderJob& job;
    // The I420 frame handed to the encoder, allocated once per show (production).
    std::vector<std::uint8_t> frameBuffer;

    int Width() const { return frameRect.width(); }
    int Height() const { return frameRect.height(); }
};

// Milliseconds between preview frames for a TV system (PAL 40, NTSC 33).
int PreviewFrameInterval(int tvSystem);
// Preview frames per second for a TV system (PAL 25, NTSC 30).
int PreviewFramesPerSecond(int tvSystem);
// The preview frame for an aspect setting: 224 x 168 for 4:3 (0), 224 x 126 for 16:9 (1).
QSize PreviewFrameSize(int aspect);
