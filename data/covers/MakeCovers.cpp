// Renders the cover picture of every transition for the effects page: the transition caught part
// of the way from one preview picture to the other, by the renderer itself.
//   make_covers DATA_FOLDER
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "model/ImageEffect.h"
#include "model/TransitionFactory.h"
#include "model/CTransitionSetting.h"
#include "model/TransitionTable.h"
#include "render/CRenderContext.h"
#include "render/CRenderJob.h"
#include "render/RenderShow.h"

namespace {

// Covers are 160x120 pixels; kFps frames make up one second of the job.
constexpr int kWidth = 160, kHeight = 120, kFps = 20;

// The two preview pictures, the second entering with the transition.
class CoverJob final : public CRenderJob {
public:
    // Both pictures share one transition made from type; each has one second of display, one
    // second of transition and no image effect.
    CoverJob(std::string from, std::string to, int type)
        : pictures{std::move(from), std::move(to)}, transition(CreateTransition(type, false)) {}
    int PictureCount() const override { return 2; }
    std::string PicturePath(int index) const override { return pictures[index]; }
    int ImageEffectOf(int) const override { return EFFECT_NONE; }
    const CTransitionSetting* TransitionOf(int) const override { return transition.get(); }
    int TransitionSecondsOf(int) const override { return 1; }
    int DisplaySecondsOf(int) const override { return 1; }

private:
    std::string pictures[2];
    std::unique_ptr<CTransitionSetting> transition;
};

// The frame `at` of the way through the transition of type.
QImage Cover(const std::filesystem::path& data, int type, double at) {
    const CoverJob job((data / "menu_pic/0.jpg").string(), (data / "menu_pic/1.jpg").string(), type);
    CRenderContext context(RENDER_PRODUCTION, kWidth, kHeight, job);
    // Example: at 0.35, wanted = 20 + 7 = 27, so frames 0 to 26 go on and frame 27 is copied.
    const int wanted = kFps + static_cast<int>(at * kFps);  // after the lead-in
    int frame = 0;
    QImage cover;
    // The callback is handed every encoded frame; returning RENDER_STOPPED at the wanted frame
    // tells the renderer to stop.
    context.encodeFrame = [&](const std::uint8_t*) {
        if (frame++ < wanted)
            return int(RENDER_GO_ON);
        // A deep copy, so the returned image owns its pixels after context and its canvas are
        // gone.
        cover = context.canvas.Image().copy();
        return int(RENDER_STOPPED);
    };
    RenderSlideshow(context, kFps);
    // Stays null if rendering ends before the wanted frame, which main counts as a failure.
    return cover;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_covers DATA_FOLDER\n");
        return 2;
    }
    QGuiApplication application(argc, argv);
    const std::filesystem::path data = argv[1];
    std::filesystem::create_directories(data / "EffectCover");
    bool ok = true;
    // The random cover is a 2x2 collage of the covers of four sampled transitions, painted as each
    // one is rendered.
    QImage random(kWidth, kHeight, QImage::Format_RGB32);
    QPainter collage(&random);
    const int sampled[] = {TRANSITION_CLOCK, TRANSITION_CUBE_FLY, TRANSITION_BLIND, TRANSITION_CIRCLE};
    // Only concrete transitions get a cover of their own; TRANSITION_RANDOM is written after the
    // loop.
    for (int type = 0; type < kConcreteTransitionCount; ++type) {
        const QImage cover = Cover(data, type, 0.35);
        const std::string path = (data / "EffectCover" / TransitionTypeOf(type).coverFile).string();
        // Once ok is false, && skips saving the remaining covers, though they are still rendered
        // and drawn into the collage.
        ok = ok && !cover.isNull() && cover.save(QString::fromStdString(path), "JPEG", 90);
        // Quarters 0 to 3 are top-left, top-right, bottom-left and bottom-right; quarter 3 lands
        // at x = 80, y = 60 with size 80x60.
        for (int quarter = 0; quarter < 4; ++quarter)
            if (sampled[quarter] == type)
                collage.drawImage(QRect(quarter % 2 * kWidth / 2, quarter / 2 * kHeight / 2, kWidth / 2, kHeight / 2),
                                  cover);
    }
    // Painting must end before the collage image is saved.
    collage.end();
    const std::string randomPath = (data / "EffectCover" / TransitionTypeOf(TRANSITION_RANDOM).coverFile).string();
    ok = ok && random.save(QString::fromStdString(randomPath), "JPEG", 90);
    // One message covers every failure, without naming which file failed.
    if (!ok)
        std::fprintf(stderr, "make_covers: cannot render or write the covers in %s\n", (data / "EffectCover").c_str());
    return ok ? 0 : 1;
}
