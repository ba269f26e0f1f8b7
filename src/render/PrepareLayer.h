#pragma once

#include <string>

class CPictureLayer;

// Loads a picture and sets a layer up for its image effect over `frames` frames: what the renderer
// does at the start of every segment, and the preview's prefetch ahead of it.
void PrepareLayer(CPictureLayer& layer, const std::string& path, int effectId, int frames);
