/*
 * Builds a slideshow from generated pictures saved as PNG files in a temporary folder, then
 * renders it in production mode into 16×12 frames. Add sets each picture's transition, its
 * parameters, timings and effect. Production wires the encoder callback to copy every frame into
 * `frames` as I420 bytes and to record each progress value. Tests then read luma from the Y plane,
 * and can set onFrame to return a nonzero code for a chosen frame.
 */
#pragma once

#include <gtest/gtest.h>

#include <QImage>

#include <memory>
#include <vector>

#include "model/CSlideshow.h"
#include "model/CTransitionSetting.h"
#include "model/ImageEffect.h"
#include "render/CRenderContext.h"
#include "render/CRenderJob.h"
#include "render/RenderShow.h"
#include "support/TempFolder.h"

// Luma of the colours the tests paint with.
constexpr int kRedY = 81, kGreenY = 144, kBlueY = 40, kWhiteY = 235, kBlackY = 16;

// A slideshow of generated pictures rendered into small frames; production frames are recorded.
class ShowFixture : public testing::Test {
protected:
    // Pictures are painted at 2W×2H (32×24).
    static constexpr int W = 16, H = 12;

    // Adds a picture of the frame's shape (twice its size) with its transition.
    void Add(const QImage& image, int type, int param0 = 0, int param1 = 0, int transitionSeconds = 1,
             int displaySeconds = 1, int effect = EFFECT_NONE) {
        // Uses the picture count before the push_back, so each Add writes a distinct file.
        const std::string path = folder / ("picture" + std::to_string(show.PictureCount()) + ".png");
        image.save(QString::fromStdString(path));
        auto picture = CPictureItem::FromFile(path);
        ASSERT_TRUE(picture);
        CEffectSetting& effectSetting = picture->setting.effect;
        // A negative type leaves no transition; the ParamCount checks skip parameters the
        // transition lacks.
        effectSetting.transition = type >= 0 ? TransitionTypeOf(type).make(false) : nullptr;
        if (effectSetting.transition && effectSetting.transition->ParamCount() > 0)
            effectSetting.transition->SetParam(0, param0);
        if (effectSetting.transition && effectSetting.transition->ParamCount() > 1)
            effectSetting.transition->SetParam(1, param1);
        effectSetting.transitionSeconds = transitionSeconds;
        effectSetting.displaySeconds = displaySeconds;
        effectSetting.effectId = effect;
        show.pictures.push_back(std::move(picture));
    }
    void Add(Qt::GlobalColor colour, int type, int param0 = 0, int param1 = 0, int transitionSeconds = 1,
             int displaySeconds = 1) {
        Add(Plain(colour), type, param0, param1, transitionSeconds, displaySeconds);
    }

    static QImage Plain(Qt::GlobalColor colour) {
        QImage image(2 * W, 2 * H, QImage::Format_RGB888);
        image.fill(colour);
        return image;
    }
    // Left half one colour, right half another.
    static QImage Halves(Qt::GlobalColor left, Qt::GlobalColor right) {
        // Fills with the right colour, then overwrites columns 0 to 15 of the 32-pixel width.
        QImage image = Plain(right);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width() / 2; ++x)
                image.setPixelColor(x, y, left);
        return image;
    }

    std::unique_ptr<CRenderContext> Production() {
        auto context = std::make_unique<CRenderContext>(RENDER_PRODUCTION, W, H, job);
        context->encodeFrame = [this](const std::uint8_t* frame) {
            // Copies W*H*3/2 = 288 bytes: the 192-byte Y plane plus two 48-byte chroma planes.
            // onFrame gets the stored frame's index; without one the result is 0.
            frames.emplace_back(frame, frame + W * H * 3 / 2);
            return onFrame ? onFrame(int(frames.size()) - 1) : 0;
        };
        context->progressCallback = [this](int progress) { progressCalls.push_back(progress); };
        return context;
    }

    int Produce(int fps) {
        auto context = Production();
        // Each frame advances progress by 655.35; the tests expect five frames to report 3276.
        context->progressStep = 65535.0 / 100;
        return RenderSlideshow(*context, fps);
    }

    // Reads only the Y plane, which comes first and is row-major.
    int Luma(int frame, int x, int y) const { return frames.at(frame)[std::size_t(y * W + x)]; }
    // Whether every pixel of a frame has this luma (within a rounding step).
    bool Uniform(int frame, int luma) const {
        for (int i = 0; i < W * H; ++i)
            if (std::abs(frames.at(frame)[i] - luma) > 1)
                return false;
        return true;
    }

    // Declaration order matters: show is built from the folder's path, and job refers to show.
    TempFolder folder;
    CSlideshow show{"show", "", folder.Path().string()};
    CSlideshowRenderJob job{show};
    std::vector<std::vector<std::uint8_t>> frames;
    std::vector<int> progressCalls;
    std::function<int(int frame)> onFrame;
};

