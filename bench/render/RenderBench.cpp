// Frames per second of the renderer on one thread: every transition with the incoming picture on a
// moving effect, plain display frames, and the I420 conversion of a production frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "BenchShow.h"
#include "model/ImageEffect.h"
#include "model/TransitionTable.h"
#include "model/TransitionType.h"
#include "render/CRenderContext.h"
#include "render/I420.h"
#include "render/ImageEffects.h"
#include "render/RenderShow.h"
#include "render/TransitionRenderers.h"

namespace {

constexpr int kFps = 25;
constexpr int kTransitionSeconds = 2;
constexpr int kSegmentFrames = (kTransitionSeconds + 1) * kFps;

// A production context on a two-picture slideshow whose second picture has the transition.
struct Fixture {
    Fixture(int width, int height, int type, int param0, int param1, int effect) {
        show.Add("", TRANSITION_ALPHA, 0, 0, 0, 1, EFFECT_NONE);
        show.Add("", type, param0, param1, kTransitionSeconds, 1, effect);
        context = std::make_unique<CRenderContext>(RENDER_PRODUCTION, width, height, show.Job());
        context->pictureIndex = 0;
        context->segmentFrames = kFps;
        PreparePicture(*context);
        StepEffect(context->layer, 0, EFFECT_NONE, 0xFF000000u);
        context->canvasGraphics.DrawImage(context->layer.bitmap, QPointF(0, 0));
        context->pictureIndex = 1;
        context->segmentFrames = kSegmentFrames;
        context->transitionFrames = kTransitionSeconds * kFps;
    }

    BenchShow show;
    std::unique_ptr<CRenderContext> context;
};

// Transition frames as the segment loop composes them, without delivery.
void Transition(benchmark::State& state, int type, int param0, int param1) {
    Fixture fixture(int(state.range(0)), int(state.range(1)), type, param0, param1, EFFECT_PAN_LEFT_TO_RIGHT);
    CRenderContext& context = *fixture.context;
    const int effect = EFFECT_PAN_LEFT_TO_RIGHT;
    const std::uint32_t background = 0xFF000000u;
    const auto* setting = fixture.show.Job().TransitionOf(1);
    CSegment segment{context, CopyCanvas(context), *setting, effect, background};
    std::unique_ptr<CTransitionRenderer> renderer;
    int k = context.transitionFrames;
    std::int64_t frames = 0;
    for (auto _ : state) {
        if (k == context.transitionFrames) {
            state.PauseTiming();
            PreparePicture(context);
            state.ResumeTiming();
            // a segment's set-up counts: production pays it for every picture
            renderer = MakeTransitionRenderer(type, segment);
            if (!renderer->MovesIncoming())
                JumpEffect(context.layer, context.transitionFrames, effect, background);
            renderer->Begin();
            context.effectFrame = 0;
            k = 0;
        }
        if (renderer->MovesIncoming())
            StepEffect(context.layer, context.effectFrame, effect, background);
        renderer->DrawFrame(k++);
        ++context.effectFrame;
        ++frames;
    }
    state.counters["fps"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
}

// Display frames: the effect's step and the layer drawn onto the canvas.
void Display(benchmark::State& state, int effect) {
    Fixture fixture(int(state.range(0)), int(state.range(1)), TRANSITION_ALPHA, 0, 0, effect);
    CRenderContext& context = *fixture.context;
    int k = kSegmentFrames;
    std::int64_t frames = 0;
    for (auto _ : state) {
        if (k == kSegmentFrames) {
            state.PauseTiming();
            PreparePicture(context);
            context.effectFrame = 0;
            k = 0;
            state.ResumeTiming();
        }
        StepEffect(context.layer, context.effectFrame++, effect, 0xFF000000u);
        context.canvasGraphics.DrawImage(context.layer.bitmap, QPointF(0, 0));
        ++k;
        ++frames;
    }
    state.counters["fps"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
}

void I420(benchmark::State& state) {
    CBitmap frame = CBitmap::FromImage(PatternPicture(int(state.range(0)), int(state.range(1)), 0), CBitmap::RGB24);
    std::vector<std::uint8_t> out(I420Size(frame.Width(), frame.Height()));
    for (auto _ : state) {
        ConvertToI420(frame, out.data());
        benchmark::DoNotOptimize(out.data());
    }
}

void Sizes(benchmark::internal::Benchmark* bench) {
    // Wall time: Qt may spread a smooth scale over a thread of its own, and that time counts too.
    bench->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond)->UseRealTime();
}

}  // namespace

// Every transition type of the table with its default parameters, then variants that cost more.
[[maybe_unused]] const int registered = [] {
    for (int id = 0; id < kConcreteTransitionCount; ++id) {
        const TransitionTypeInfo& info = TransitionTypeOf(id);
        const auto params = info.Params();
        const int param0 = params.size() > 0 ? params[0].defaultValue : 0;
        const int param1 = params.size() > 1 ? params[1].defaultValue : 0;
        benchmark::RegisterBenchmark(("Transition/" + std::string(info.name)).c_str(), Transition, id, param0, param1)
            ->Apply(Sizes);
    }
    return 0;
}();

BENCHMARK_CAPTURE(Transition, AlphaThroughWhite, TRANSITION_ALPHA, 1, 0)->Apply(Sizes);
BENCHMARK_CAPTURE(Transition, ZoomOut, TRANSITION_ZOOM, 1, 0)->Apply(Sizes);
BENCHMARK_CAPTURE(Transition, WipeOver, TRANSITION_WIPE, 2, 0)->Apply(Sizes);
BENCHMARK_CAPTURE(Display, Pan, EFFECT_PAN_LEFT_TO_RIGHT)->Apply(Sizes);
BENCHMARK_CAPTURE(Display, Zoom, EFFECT_ZOOM_CENTER_IN)->Apply(Sizes);
BENCHMARK_CAPTURE(Display, ZoomRotate, EFFECT_ZOOM_IN_ROTATE)->Apply(Sizes);
BENCHMARK(I420)->Apply(Sizes)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
