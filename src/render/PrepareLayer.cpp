#include "render/PrepareLayer.h"

#include "gfx/CPictureSource.h"
#include "render/CPictureLayer.h"
#include "render/ImageEffects.h"

void PrepareLayer(CPictureLayer& layer, const std::string& path, int effectId, int frames) {
    CPictureSource picture;
    // The prepared size follows from the picture's own size, and the decode need cover no more:
    // a portrait photo in a landscape frame decodes at a quarter where the frame's size would ask
    // for all of it.
    const bool opened = picture.Open(path);
    SetupMotion(effectId, layer, frames, picture.Width(), picture.Height());
    // A picture that cannot be read leaves the layer showing the background colour.
    if (opened && !picture.Decode(layer.preparedWidth, layer.preparedHeight))
        SetupMotion(effectId, layer, frames, 0, 0);
    layer.prepared = CBitmap();
    layer.prepared = picture.Resample(layer.preparedWidth, layer.preparedHeight);
}
