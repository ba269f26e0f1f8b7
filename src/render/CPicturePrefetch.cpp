/*
 * Prepares one picture layer at a time on an async task and hands the result to the renderer.
 * Start waits out the earlier task before launching the next one. Take consumes the future once
 * and moves the prepared image and motion set-up only when the index and frame count match.
 */
#include "render/CPicturePrefetch.h"

#include <utility>

#include "model/ImageEffect.h"
#include "render/CRenderJob.h"
#include "render/PrepareLayer.h"

CPicturePrefetch::CPicturePrefetch(const CRenderJob& renderJob, int frameWidth, int frameHeight, int framesPerSecond)
    : job(renderJob), width(frameWidth), height(frameHeight), fps(framesPerSecond) {}

CPicturePrefetch::~CPicturePrefetch() {
    // The task reads job, width and height through this, so it must finish before they go.
    if (pending.valid())
        pending.wait();
}

void CPicturePrefetch::Start(int index) {
    if (pending.valid())
        pending.wait();
    // Emptying the slot makes Take fail for an id that starts no task.
    pending = {};
    const int effectId = index < job.PictureCount() ? job.ImageEffectOf(index) : -1;
    // An id without a motion rule keeps the layer's previous set-up: only the renderer has it.
    if (effectId < 0 || effectId > EFFECT_NONE)
        return;
    // Example: 2 transition seconds plus 5 display seconds at 25 fps give 175 frames.
    const int frames = (job.TransitionSecondsOf(index) + job.DisplaySecondsOf(index)) * fps;
    pending = std::async(std::launch::async, [this, index, frames, effectId] {
        Prepared prepared{index, frames, std::make_unique<CPictureLayer>(width, height)};
        PrepareLayer(*prepared.layer, job.PicturePath(index), effectId, frames);
        return prepared;
    });
}

bool CPicturePrefetch::Take(int index, int frames, CPictureLayer& layer) {
    if (!pending.valid())
        return false;
    // get leaves the future invalid, so a second Take without a new Start returns false.
    Prepared prepared = pending.get();
    if (prepared.index != index || prepared.frames != frames)
        return false;
    CPictureLayer& from = *prepared.layer;
    // Only the prepared image and its geometry move; the layer keeps its own frame bitmap and
    // surface.
    layer.prepared = std::move(from.prepared);
    layer.preparedWidth = from.preparedWidth;
    layer.preparedHeight = from.preparedHeight;
    layer.rectX = from.rectX;
    layer.rectY = from.rectY;
    layer.rectWidth = from.rectWidth;
    layer.rectHeight = from.rectHeight;
    layer.stepX = from.stepX;
    layer.stepY = from.stepY;
    layer.stepAngle = from.stepAngle;
    return true;
}
