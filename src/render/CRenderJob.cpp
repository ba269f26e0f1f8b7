/*
 * Answers the renderer's per-picture questions for a slideshow by reading each picture's render
 * file and effect settings from the referenced slideshow at every call, so changes to the
 * slideshow show through.
 */
#include "render/CRenderJob.h"

#include "model/CSlideshow.h"

int CSlideshowRenderJob::PictureCount() const {
    return slideshow.PictureCount();
}

std::string CSlideshowRenderJob::PicturePath(int index) const {
    return slideshow.Picture(index).renderFile;
}

int CSlideshowRenderJob::ImageEffectOf(int index) const {
    return slideshow.Picture(index).setting.effect.effectId;
}

// The pointer stays held by the picture's effect setting and is only valid while that setting
// lives; it is null when the picture has no transition record.
const CTransitionSetting* CSlideshowRenderJob::TransitionOf(int index) const {
    return slideshow.Picture(index).setting.effect.transition.get();
}

int CSlideshowRenderJob::TransitionSecondsOf(int index) const {
    return slideshow.Picture(index).setting.effect.transitionSeconds;
}

int CSlideshowRenderJob::DisplaySecondsOf(int index) const {
    return slideshow.Picture(index).setting.effect.displaySeconds;
}
