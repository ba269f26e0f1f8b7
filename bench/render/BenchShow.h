#pragma once

#include <QImage>

#include <filesystem>
#include <memory>
#include <string>

#include "model/CSlideshow.h"
#include "render/CRenderJob.h"

// A picture to look at when none is given: colour gradients under a grid, so that motion and
// geometry show, width x height pixels.
QImage PatternPicture(int width, int height, int hue);

// A slideshow of picture files in a folder of its own, removed with it.
class BenchShow {
public:
    BenchShow();
    ~BenchShow();
    BenchShow(const BenchShow&) = delete;
    BenchShow& operator=(const BenchShow&) = delete;

    // Adds a picture file (or a generated one when the path is empty) with its transition.
    void Add(const std::string& path, int transitionType, int param0, int param1, int transitionSeconds,
             int displaySeconds, int effectId, int generatedWidth = 1600, int generatedHeight = 1200);

    const CSlideshow& Slideshow() const { return *show; }
    const CRenderJob& Job() const { return *job; }

private:
    std::filesystem::path folder;
    std::unique_ptr<CSlideshow> show;
    std::unique_ptr<CSlideshowRenderJob> job;
};
