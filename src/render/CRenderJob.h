#pragma once

#include <cstdint>
#include <memory>
#include <string>

class CSlideshow;
class CTransitionSetting;

// What the renderer reads of the job that started a show: the pictures, each with its file, image
// effect, transition and durations, and the background colour.
class CRenderJob {
public:
    virtual ~CRenderJob() = default;

    virtual int PictureCount() const = 0;
    virtual std::string PicturePath(int index) const = 0;
    virtual int ImageEffectOf(int index) const = 0;
    // nullptr for a picture without a transition record.
    virtual const CTransitionSetting* TransitionOf(int index) const = 0;
    virtual int TransitionSecondsOf(int index) const = 0;
    virtual int DisplaySecondsOf(int index) const = 0;

    std::uint32_t background = 0xFF000000u;
};

// The pictures of a slideshow (slideshow preview and production).
class CSlideshowRenderJob : public CRenderJob {
public:
    explicit CSlideshowRenderJob(const CSlideshow& shown) : slideshow(shown) {}

    int PictureCount() const override;
    std::string PicturePath(int index) const override;
    int ImageEffectOf(int index) const override;
    const CTransitionSetting* TransitionOf(int index) const override;
    int TransitionSecondsOf(int index) const override;
    int DisplaySecondsOf(int index) const override;

private:
    const CSlideshow& slideshow;
};

// One picture described by the job itself (picture preview); every index reads the same picture.
class CPictureRenderJob : public CRenderJob {
public:
    std::string picturePath;
    int effectId = 0;
    std::shared_ptr<const CTransitionSetting> transition;
    int transitionSeconds = 0;
    int displaySeconds = 0;

    int PictureCount() const override { return 1; }
    std::string PicturePath(int) const override { return picturePath; }
    int ImageEffectOf(int) const override { return effectId; }
    const CTransitionSetting* TransitionOf(int) const override { return transition.get(); }
    int TransitionSecondsOf(int) const override { return transitionSeconds; }
    int DisplaySecondsOf(int) const override { return displaySeconds; }
};
