#pragma once

#include <cstdint>

// How a picture fits the canvas's view area of 660 × 480: the view size and the full-picture
// pixels per view pixel.
struct ViewFit {
    static constexpr int kAreaWidth = 660;
    static constexpr int kAreaHeight = 480;

    int width = 0;
    int height = 0;
    float scale = 1.0f;

    static ViewFit Of(std::uint32_t fullWidth, std::uint32_t fullHeight) {
        ViewFit fit;
        if (fullWidth == 0 || fullHeight == 0)
            return fit;
        const float aspect = float(fullWidth) / float(fullHeight);
        if (aspect > float(kAreaWidth) / float(kAreaHeight)) {
            fit.width = kAreaWidth;
            fit.height = static_cast<int>(float(kAreaWidth) / aspect);
            fit.scale = float(fullWidth) / float(fit.width);
        } else {
            fit.width = static_cast<int>(aspect * float(kAreaHeight));
            fit.height = kAreaHeight;
            fit.scale = float(fullHeight) / float(fit.height);
        }
        // A sliver of a picture still shows as one pixel.
        if (fit.width < 1)
            fit.width = 1;
        if (fit.height < 1)
            fit.height = 1;
        return fit;
    }
};
