#pragma once

#include <cstdint>

class CPictureLayer;

// The motion of a picture on its layer over the frames of its segment.

// Sets the layer's prepared size, starting rectangle and steps for an effect over `frames` frames,
// from the size of the whole picture. Ids outside 0..20 only zero the steps and leave the rest of
// the layer as it was; stepping them redraws the layer without moving it.
void SetupMotion(int effectId, CPictureLayer& layer, int frames, int pictureWidth, int pictureHeight);
// Advances the motion by one frame and draws the layer; frameIndex turns the rotating zooms.
void StepEffect(CPictureLayer& layer, int frameIndex, int effectId, std::uint32_t background);
// Advances the motion by frameCount frames at once and draws the layer.
void JumpEffect(CPictureLayer& layer, int frameCount, int effectId, std::uint32_t background);
