// Writes the frames of a slideshow, or of one transition between two pictures, as PNG files, so
// that anyone can look at what a transition or an image effect does.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchShow.h"
#include "model/ImageEffect.h"
#include "model/TransitionType.h"
#include "render/CFrameSink.h"
#include "render/CRenderContext.h"
#include "render/RenderShow.h"

namespace {

// Frame sink that saves each painted canvas as a numbered PNG. Its count is the next file number
// and also the number of frames written so far, which main reads to report frame ranges.
class PngWriter : public CFrameSink {
public:
    explicit PngWriter(std::filesystem::path target) : folder(std::move(target)) {}
    void PaintFrame(const CBitmap& canvas) override {
        char name[32];
        // Five digits keep the names in frame order up to 99999 frames.
        std::snprintf(name, sizeof name, "frame%05d.png", count++);
        canvas.Image().save(QString::fromStdString((folder / name).string()));
    }
    int count = 0;

private:
    std::filesystem::path folder;
};

void Usage() {
    std::fprintf(stderr,
                 "usage: render_frames --out DIR [--size WxH] [--fps N] [--transition ID] [--param0 N]\n"
                 "                     [--param1 N] [--seconds T] [--display D] [--effect ID] [PICTURE...]\n"
                 "Renders the lead-in of the first picture and the segment of every further one (two\n"
                 "generated pictures when none is given). Transition ids 0 to 17, effect ids 0 to 20.\n");
}

}  // namespace

int main(int argc, char** argv) {
    std::string out;
    int width = 640, height = 360, fps = 25, transition = TRANSITION_ALPHA, param0 = 0, param1 = 0;
    int seconds = 2, display = 1, effect = EFFECT_NONE;
    std::vector<std::string> pictures;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        // Reads the value after the flag and moves i past it; text that is not a number becomes 0
        // through atoi.
        auto number = [&] { return std::atoi(argv[++i]); };
        // Any argument not starting with -- is a picture path. An unknown flag, a flag without its
        // value, or a --size value that is not WxH falls through to the final else and prints the
        // usage.
        if (arg == "--out" && hasValue)
            out = argv[++i];
        else if (arg == "--size" && hasValue && std::sscanf(argv[++i], "%dx%d", &width, &height) == 2)
            continue;
        else if (arg == "--fps" && hasValue)
            fps = number();
        else if (arg == "--transition" && hasValue)
            transition = number();
        else if (arg == "--param0" && hasValue)
            param0 = number();
        else if (arg == "--param1" && hasValue)
            param1 = number();
        else if (arg == "--seconds" && hasValue)
            seconds = number();
        else if (arg == "--display" && hasValue)
            display = number();
        else if (arg == "--effect" && hasValue)
            effect = number();
        else if (!arg.starts_with("--"))
            pictures.push_back(arg);
        else {
            Usage();
            return 2;
        }
    }
    // The size must be at least 2 so that rounding down to even below still leaves 2 pixels.
    if (out.empty() || width < 2 || height < 2 || fps < 1) {
        Usage();
        return 2;
    }
    if (transition < 0 || transition >= kConcreteTransitionCount) {
        std::fprintf(stderr, "render_frames: transition %d is not one of the ids 0 to %d\n", transition,
                     kConcreteTransitionCount - 1);
        return 2;
    }
    // EFFECT_NONE is taken as the highest effect id, so the ids 0 through EFFECT_NONE are
    // accepted.
    if (effect < 0 || effect > EFFECT_NONE) {
        std::fprintf(stderr, "render_frames: effect %d is not one of the ids 0 to %d\n", effect, int(EFFECT_NONE));
        return 2;
    }
    std::filesystem::create_directories(out);
    // Two empty paths make BenchShow generate two pattern pictures, which is enough for one
    // transition.
    if (pictures.empty())
        pictures = {"", ""};

    BenchShow show;
    for (const std::string& picture : pictures)
        show.Add(picture, transition, param0, param1, seconds, display, effect);
    // Add skips a file it cannot open without a message, so a count that falls short means one
    // failed.
    if (show.Slideshow().PictureCount() != int(pictures.size())) {
        std::fprintf(stderr, "render_frames: a picture file cannot be opened\n");
        return 1;
    }
    PngWriter writer(out);
    // Width and height are rounded down to even, e.g. 641x361 renders at 640x360.
    CRenderContext context(RENDER_SHOW_PREVIEW, width & ~1, height & ~1, show.Job());
    context.screenGraphics = &writer;
    context.frameInterval = 0;
    // A segment length of fps gives the first picture a lead-in of one second's frames, 25 at the
    // default rate.
    context.segmentFrames = fps;
    BeginShow(context);
    std::printf("frames 0 to %d: lead-in\n", writer.count - 1);
    // Each further picture gets its own segment. With the defaults of 2 and 1 seconds at 25 fps,
    // that is 50 transition frames and then 25 display frames.
    for (int i = 1; i < show.Slideshow().PictureCount(); ++i) {
        const int first = writer.count;
        context.pictureIndex = i;
        context.transitionFrames = seconds * fps;
        context.segmentFrames = (seconds + display) * fps;
        RenderSegment(context);
        std::printf("frames %d to %d: transition into picture %d, then %d to %d: its display\n", first,
                    first + context.transitionFrames - 1, i, first + context.transitionFrames, writer.count - 1);
    }
    return 0;
}
