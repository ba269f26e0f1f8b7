#pragma once

#include <cstdint>
#include <string>

#include "gfx/CBitmap.h"
#include "render/ShowTiming.h"

class CPictureLayer;
class CRenderContext;
class CTransitionSetting;

// The operations of a show. Each returns 0 to go on (or done), 2 when a stop was requested, or an
// error code of the encoder in production.

// The lead-in: the still picture in the picture preview, else the fade-in from white into picture 0
// over segmentFrames frames.
int BeginShow(CRenderContext& context);
// The segment of the current picture: its transition from the canvas, then its display. The caller
// sets pictureIndex, segmentFrames and transitionFrames first.
int RenderSegment(CRenderContext& context);
// The lead-out of the slideshow preview (picture 0 fitted over the last frame); 1 in other modes.
int EndShow(CRenderContext& context);
// Loads the current picture and sets its layer up for its effect over segmentFrames frames; with a
// prefetch, takes the picture from it and has it start on the next one.
void PreparePicture(CRenderContext& context);
// Hands the canvas to the mode's sink and polls the stop request.
int DeliverFrame(CRenderContext& context);
// A 24-bit copy of the canvas: the outgoing picture of a transition.
CBitmap CopyCanvas(const CRenderContext& context);

const CTransitionSetting* GetTransitionSetting(const CRenderContext& context);
int GetImageEffect(const CRenderContext& context);
std::uint32_t GetBackground(const CRenderContext& context);

// A whole slideshow in the slideshow preview or production: the lead-in with picture 0, a segment
// for every further picture, and in the preview the lead-out (also after a stop).
// The timing may hold the first picture after the lead-in and count exact frames per second.
int RenderSlideshow(CRenderContext& context, int framesPerSecond, const ShowTiming& timing = {});
// The picture preview: the still picture, the picture's segment, and the still picture again (also
// after a stop).
int RenderPicturePreview(CRenderContext& context, int framesPerSecond);
