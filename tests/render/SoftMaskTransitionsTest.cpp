#include <gtest/gtest.h>

#include <QColor>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <vector>

#include "model/CTransitionSetting.h"
#include "model/ImageEffect.h"
#include "model/TransitionType.h"
#include "render/CRenderContext.h"
#include "render/CRenderJob.h"
#include "render/RenderShow.h"
#include "render/SoftMaskTransitions.h"
#include "render/TransitionRenderers.h"
#include "ShowFixture.h"

namespace {

constexpr std::uint32_t kRed = 0xFFFF0000u, kBlue = 0xFF0000FFu;

using Coordinate = std::function<float(float x, float y)>;

// Degrees clockwise from twelve o'clock about the frame centre, 0 to 360.
float ClockAngle(float x, float y, float W, float H) {
    const float degrees = std::atan2(y - H * 0.5f, x - W * 0.5f) * 180.0f / std::numbers::pi_v<float>;
    return std::fmod(degrees + 450.0f, 360.0f);
}

// The alpha a pixel keeps after n sub-steps inside the mask: alpha x f, rounded to 8 bits at every
// sub-step.
int Kept(float fade, int n, int start = 255) {
    int alpha = start;
    for (int i = 0; i < n; ++i)
        alpha = int(std::lround(double(alpha) * double(fade)));
    return alpha;
}

// Transition frames drawn straight onto a production canvas: the outgoing picture is red, the
// incoming layer blue, so a pixel's red shows how much of the outgoing picture is left.
class SoftMaskTest : public testing::Test {
protected:
    static constexpr int W = 224, H = 168;

    void Open(RenderMode mode = RENDER_PRODUCTION) {
        context = std::make_unique<CRenderContext>(mode, W, H, job);
        context->canvas.Fill(kRed);
        context->layer.bitmap.Fill(kBlue);
    }

    void Begin(int type, int param0, int param1, int frames) {
        if (!context)
            Open();
        next = 0;
        context->transitionFrames = frames;
        setting = TransitionTypeOf(type).make(false);
        setting->SetParam(0, param0);
        setting->SetParam(1, param1);
        segment.reset(new CSegment{*context, CopyCanvas(*context), *setting, EFFECT_NONE, 0xFF000000u});
        renderer = MakeTransitionRenderer(type, *segment);
        ASSERT_TRUE(renderer);
        EXPECT_TRUE(renderer->MovesIncoming());
    }

    // Begin on a fresh canvas.
    void Restart(int type, int param0, int param1, int frames) {
        renderer.reset();
        segment.reset();
        context.reset();
        Begin(type, param0, param1, frames);
    }

    // Draws the transition frames up to k; the canvas then shows frame k.
    void DrawTo(int k) {
        for (; next <= k; ++next)
            renderer->DrawFrame(next);
    }

    int Outgoing(int x, int y) const { return qRed(context->canvas.Pixel(x, y)); }
    // At 60 pixels from the centre, `offset` degrees clockwise from twelve o'clock.
    int OutgoingAtClock(float offset) const {
        const float radians = (offset - 90.0f) * std::numbers::pi_v<float> / 180.0f;
        return Outgoing(int(W * 0.5f + 60.0f * std::cos(radians)), int(H * 0.5f + 60.0f * std::sin(radians)));
    }

    // Every pixel the edge passed a distance d ago has been inside the mask for about d / s
    // sub-steps, each keeping 0.2 to the power s / fadeLength of its alpha; one it has not reached
    // shows all of the outgoing picture. `slack` covers the sub-step in which a pixel enters.
    // Samples a grid, skipping pixels within `skipRadius` of the centre.
    void ExpectTrail(const Coordinate& coordinate, float travel, float fadeLength, float slack,
                     float skipRadius = 0) const {
        const float step = SoftMaskOf(setting->type, setting->Param(0), setting->Param(1), W, H,
                                      context->transitionFrames).step;
        const float fade = std::pow(0.2f, step / fadeLength);
        int wrong = 0;
        for (int y = 0; y < H; y += 3) {
            for (int x = 0; x < W; x += 3) {
                const float cx = float(x) + 0.5f, cy = float(y) + 0.5f;
                if (std::hypot(cx - W * 0.5f, cy - H * 0.5f) < skipRadius)
                    continue;
                const float d = travel - coordinate(cx, cy);
                const int shown = Outgoing(x, y);
                bool right = true;
                if (d < -slack)
                    right = shown == 255;
                else if (d > slack)
                    right = shown <= Kept(fade, int((d - slack) / step)) + 1 &&
                            shown >= Kept(fade, int(std::ceil((d + slack) / step))) - 1;
                if (!right && wrong++ < 5)
                    ADD_FAILURE() << "pixel " << x << "," << y << " passed " << d << " ago shows " << shown;
            }
        }
    }

    CPictureRenderJob job;
    std::unique_ptr<CRenderContext> context;
    std::unique_ptr<CTransitionSetting> setting;
    std::unique_ptr<CSegment> segment;
    std::unique_ptr<CTransitionRenderer> renderer;
    int next = 0;
};

struct StepCase {
    int type, param0, param1, frames;
    int subSteps;
    float step, fade;
};

TEST_F(SoftMaskTest, SubStepsKeepTheEdgeWithinAPixelAndFadeOverTheTrailLength) {
    const StepCase cases[] = {
        // The worked sweep: D = 5.28, G = 6, s = 0.88, f = 0.2 ^ 0.022.
        {TRANSITION_SWEEP, 0, 40, 50, 6, 0.88f, std::pow(0.2f, 0.022f)},
        {TRANSITION_SWEEP, 2, 40, 50, 5, 208.0f / 50 / 5, std::pow(0.2f, 208.0f / 250 / 40)},
        {TRANSITION_SWEEP, 1, 1, 500, 1, 225.0f / 500, std::pow(0.2f, 225.0f / 500)},  // D <= 1: one sub-step
        {TRANSITION_DIAGONAL_SWEEP, 0, 40, 50, 10, 0.976f, std::pow(0.2f, 0.976f / 120)},
        // Each side moves 2 s; the fade uses s.
        {TRANSITION_SHUTTER, 0, 40, 50, 2, 2 * 0.952f, std::pow(0.2f, 0.952f / 40)},
        {TRANSITION_SHUTTER, 1, 80, 50, 3, 168 * 1.2f / 50 / 3, std::pow(0.2f, 168 * 1.2f / 50 / 6 / 80)},
        {TRANSITION_CIRCLE, 0, 40, 50, 4, 3.7335f / 4, std::pow(0.2f, 3.7335f / 4 / 40)},
        {TRANSITION_CLOCK, 0, 0, 50, 1, 360.0f / 50, 0.0f},
        {TRANSITION_CLOCK, 1, 0, 50, 1, 180.0f / 50, 0.0f},
        {TRANSITION_CLOCK, 0, 1, 50, 5, 377.99997f / 50 / 5, std::pow(0.2f, 1.0f / 15)},
        {TRANSITION_CLOCK, 1, 1, 50, 5, 188.99998f / 50 / 5, std::pow(0.2f, 1.0f / 15)},
        {TRANSITION_CLOCK, 2, 1, 50, 5, 94.49999f / 50 / 5, std::pow(0.2f, 1.0f / 30)},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " " << c.param0 << "/" << c.param1);
        const SoftMask mask = SoftMaskOf(c.type, c.param0, c.param1, W, H, c.frames);
        EXPECT_EQ(mask.subSteps, c.subSteps);
        EXPECT_NEAR(mask.step, c.step, 1e-4f);
        EXPECT_NEAR(mask.fade, c.fade, 1e-6f);
    }
}

struct SweepCase {
    int direction, width;
    Coordinate fromStart;  // distance from the side the sweep starts at
    int side;
};

TEST_F(SoftMaskTest, SweepLeavesAnExponentialTrailBehindItsEdgeInEveryDirection) {
    const SweepCase cases[] = {
        {0, 40, [](float x, float) { return x; }, W},
        {1, 40, [](float x, float) { return W - x; }, W},
        {2, 40, [](float, float y) { return H - y; }, H},
        {3, 40, [](float, float y) { return y; }, H},
        {0, 80, [](float x, float) { return x; }, W},
        {3, 1, [](float, float y) { return y; }, H},  // a hard wipe
    };
    constexpr int T = 50;
    for (const SweepCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "direction " << c.direction << " width " << c.width);
        Restart(TRANSITION_SWEEP, c.direction, c.width, T);
        const float perFrame = float(c.width + c.side) / T;
        DrawTo(24);
        ExpectTrail(c.fromStart, 25 * perFrame, float(c.width), 1.0f);
        // The side reached last keeps about 20 % at the end.
        DrawTo(T - 1);
        ExpectTrail(c.fromStart, T * perFrame, float(c.width), 1.0f);
    }
}

TEST_F(SoftMaskTest, SweepWidthOneIsAHardWipe) {
    Begin(TRANSITION_SWEEP, 0, 1, 10);
    DrawTo(4);  // the edge at 112.5
    EXPECT_EQ(Outgoing(114, 50), 255);
    EXPECT_LT(Outgoing(109, 50), 12);
    EXPECT_EQ(Outgoing(100, 50), 0);
}

TEST_F(SoftMaskTest, SweepKeepsAFifthOfTheLastSideAtTheLastFrame) {
    Begin(TRANSITION_SWEEP, 0, 40, 50);
    DrawTo(49);
    EXPECT_NEAR(Outgoing(W - 1, 0), 0.2 * 255, 8);
    // The first column settled long ago, where the rounding stops the decay.
    EXPECT_EQ(Outgoing(0, 0), 14);
}

TEST_F(SoftMaskTest, SweepRoundsTheAlphaAtEverySubStepUntilItSettles) {
    // W = 224, width 40, T = 50: six sub-steps of 0.88 per frame, f = 0.2 ^ (0.88 / 40). The
    // rounding stops the decay at 14, where one more step changes the alpha by less than half.
    const float fade = SoftMaskOf(TRANSITION_SWEEP, 0, 40, W, H, 50).fade;
    EXPECT_NEAR(fade, std::pow(0.2f, 0.88f / 40), 1e-6f);
    EXPECT_EQ(Kept(fade, 77), 15);
    EXPECT_EQ(Kept(fade, 78), 14);
    EXPECT_EQ(Kept(fade, 200), 14);
    Begin(TRANSITION_SWEEP, 0, 40, 50);
    struct Sample {
        int frame, x;
        int subSteps;  // inside the mask: 6 x (frame + 1) less those before the edge passed x + 0.5
        int alpha;
    };
    const Sample samples[] = {
        {4, 20, 7, 199},   {4, 10, 19, 130},  {19, 60, 52, 40},  {19, 40, 74, 18},
        {19, 37, 78, 14},  {19, 10, 109, 14}, {49, 220, 50, 42}, {49, 200, 73, 19},
    };
    for (const Sample& sample : samples) {
        SCOPED_TRACE(testing::Message() << "frame " << sample.frame << " at " << sample.x);
        EXPECT_EQ(Kept(fade, sample.subSteps), sample.alpha);
        DrawTo(sample.frame);
        EXPECT_EQ(Outgoing(sample.x, 80), sample.alpha);
    }
}

TEST_F(SoftMaskTest, DiagonalSweepEdgeIsSlantedByOneFrameWidth) {
    constexpr int T = 40;
    const float perFrame = (2.0f * W + 20) / T;
    const Coordinate fromLeft = [](float x, float y) { return x + float(W) / H * y; };
    const Coordinate fromRight = [](float x, float y) { return W - x + float(W) / H * y; };
    Begin(TRANSITION_DIAGONAL_SWEEP, 0, 20, T);
    DrawTo(15);
    ExpectTrail(fromLeft, 16 * perFrame, 60, 1.0f);
    EXPECT_LT(Outgoing(0, 0), 255);
    EXPECT_EQ(Outgoing(W - 1, H - 1), 255);

    Restart(TRANSITION_DIAGONAL_SWEEP, 1, 20, T);
    DrawTo(15);
    ExpectTrail(fromRight, 16 * perFrame, 60, 1.0f);
    EXPECT_LT(Outgoing(W - 1, 0), 255);
    EXPECT_EQ(Outgoing(0, H - 1), 255);
}

TEST_F(SoftMaskTest, ShutterEdgesCloseFromBothSidesWithATrailTwiceTheWidth) {
    constexpr int T = 50;
    const float r = 40 * 0.00875f + 0.5f;
    Begin(TRANSITION_SHUTTER, 1, 40, T);
    DrawTo(19);
    ExpectTrail([](float, float y) { return std::min(y, H - y); }, 20 * H * r / T, 80, 2.0f);
}

TEST_F(SoftMaskTest, WidestShutterMeetsAtFortyTwoPercentAndThenFadesEverything) {
    // Each side travels 1.2 W; the middle is reached during frame 41 of 100.
    constexpr int T = 100;
    Begin(TRANSITION_SHUTTER, 0, 80, T);
    DrawTo(40);
    EXPECT_EQ(Outgoing(W / 2, 0), 255);
    EXPECT_EQ(Outgoing(W / 2 - 1, H - 1), 255);
    DrawTo(41);
    const int middle = Outgoing(W / 2, 0);
    EXPECT_LT(middle, 255);
    DrawTo(60);
    EXPECT_LT(Outgoing(W / 2, 0), middle);
}

TEST_F(SoftMaskTest, CircleGrowsFromTheCentre) {
    constexpr int T = 50;
    const float perFrame = std::sqrt(2.0f) * (W + 40) / T * 0.5f;
    Begin(TRANSITION_CIRCLE, 0, 40, T);
    DrawTo(19);
    ExpectTrail([](float x, float y) { return std::hypot(x - W * 0.5f, y - H * 0.5f); }, 20 * perFrame, 40, 1.0f);
    EXPECT_EQ(Outgoing(0, 0), 255);
}

TEST_F(SoftMaskTest, ShrinkingCircleStartsAtTheCornersAndEndsCoveringTheWholeFrame) {
    const float radius = std::hypot(float(W), float(H)) * 0.5f;
    const Coordinate fromCorners = [radius](float x, float y) { return radius - std::hypot(x - W / 2, y - H / 2); };
    for (const int width : {1, 40}) {
        SCOPED_TRACE(width);
        constexpr int T = 50;
        const float perFrame = std::sqrt(2.0f) * float(W + width) / T * 0.5f;
        Restart(TRANSITION_CIRCLE, 1, width, T);
        DrawTo(24);
        ExpectTrail(fromCorners, 25 * perFrame, float(width), 1.0f);
        EXPECT_EQ(Outgoing(W / 2, H / 2), 255);
        DrawTo(T - 1);
        int untouched = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                untouched += Outgoing(x, y) == 255;
        EXPECT_EQ(untouched, 0);
    }
}

struct ClockPoint {
    float offset;  // degrees clockwise from twelve o'clock
    bool gone;     // at the middle of the transition
};

struct ClockCase {
    int fingers;
    std::vector<ClockPoint> points;
};

TEST_F(SoftMaskTest, HardClockClearsTheSweptSectorsAtOnce) {
    const ClockCase cases[] = {
        {0, {{10, true}, {170, true}, {190, false}, {350, false}}},
        // Two fingers at the middle: twelve to three and six to nine are cleared.
        {1, {{45, true}, {135, false}, {225, true}, {315, false}}},
        {2, {{20, true}, {70, false}, {110, true}, {160, false}, {200, true}, {250, false}, {290, true}, {340, false}}},
    };
    constexpr int T = 50;
    for (const ClockCase& c : cases) {
        Restart(TRANSITION_CLOCK, c.fingers, 0, T);
        DrawTo(T / 2 - 1);
        for (const ClockPoint& point : c.points)
            EXPECT_EQ(OutgoingAtClock(point.offset), point.gone ? 0 : 255) << c.fingers << " at " << point.offset;
        DrawTo(T - 1);
        for (const ClockPoint& point : c.points)
            EXPECT_EQ(OutgoingAtClock(point.offset), 0) << c.fingers << " at " << point.offset << " at the end";
    }
}

TEST_F(SoftMaskTest, SmoothClockFadesASweptPixelToAFifthWithinFifteenSubSteps) {
    constexpr int T = 50;
    const float subStep = 377.99997f / T / 5;
    Begin(TRANSITION_CLOCK, 0, 1, T);
    DrawTo(24);
    const Coordinate angle = [](float x, float y) { return ClockAngle(x, y, W, H); };
    // Near the centre one pixel spans many degrees.
    ExpectTrail(angle, 125 * subStep, 15 * subStep, subStep + 1.5f, 40.0f);
}

TEST_F(SoftMaskTest, SmoothClockStopsFadingWhereTheSectorsOverlap) {
    // One frame of five sub-steps: a pixel just past a sector's start is swept at the first and
    // covered twice at the last; one a fifth further on is swept from the second. Both fade four
    // times.
    const float second[] = {80, 40};
    for (const int fingers : {0, 1}) {
        SCOPED_TRACE(fingers);
        Restart(TRANSITION_CLOCK, fingers, 1, 1);
        DrawTo(0);
        EXPECT_NEAR(OutgoingAtClock(5), 255 * std::pow(0.2, 4.0 / 15), 1);
        EXPECT_EQ(OutgoingAtClock(5), OutgoingAtClock(second[fingers]));
    }
}

TEST_F(SoftMaskTest, TransparentPartsOfTheCanvasShowTheIncomingPictureFromTheStart) {
    // The picture preview's canvas is transparent around the still picture.
    Open(RENDER_PICTURE_PREVIEW);
    context->canvas.Fill(0);
    for (int y = 0; y < H; ++y)
        for (int x = W / 2; x < W; ++x)
            context->canvas.Row(y)[x] = kRed;
    Begin(TRANSITION_SWEEP, 1, 40, 50);
    DrawTo(0);
    EXPECT_EQ(context->canvas.Pixel(10, 10), kBlue);
    EXPECT_EQ(context->canvas.Pixel(W / 2 + 10, 10), kRed);
}

TEST_F(SoftMaskTest, PartlyTransparentPixelsFadeFromTheirOwnAlpha) {
    Open(RENDER_PICTURE_PREVIEW);
    context->canvas.Fill(0x80FF0000u);  // red at alpha 128: its red shows its alpha over the blue
    Begin(TRANSITION_SWEEP, 0, 40, 50);
    const float fade = SoftMaskOf(TRANSITION_SWEEP, 0, 40, W, H, 50).fade;
    DrawTo(4);
    EXPECT_EQ(Outgoing(20, 80), Kept(fade, 7, 128));
    EXPECT_EQ(Outgoing(10, 80), Kept(fade, 19, 128));
    EXPECT_EQ(Outgoing(100, 80), 128);
    DrawTo(19);
    EXPECT_EQ(Outgoing(60, 80), Kept(fade, 52, 128));
    EXPECT_EQ(Outgoing(10, 80), Kept(fade, 109, 128));
    EXPECT_GT(Kept(fade, 109, 128), 0);
}

// Through the whole show: each member is dispatched by its type id, fades during the transition
// and is gone at the first display frame.
using SoftMaskShowTest = ShowFixture;

TEST_F(SoftMaskShowTest, EveryMemberRunsItsSegmentAndEndsOnTheIncomingPicture) {
    const int types[][3] = {
        {TRANSITION_SWEEP, 0, 40},  {TRANSITION_DIAGONAL_SWEEP, 1, 40}, {TRANSITION_SHUTTER, 0, 40},
        {TRANSITION_CIRCLE, 1, 40}, {TRANSITION_CLOCK, 2, 1},
    };
    constexpr int fps = 4;
    for (const auto& type : types) {
        SCOPED_TRACE(type[0]);
        show.pictures.clear();
        frames.clear();
        Add(Qt::red, TRANSITION_ALPHA);
        Add(Qt::blue, type[0], type[1], type[2], 2, 1);
        ASSERT_EQ(Produce(fps), 0);
        ASSERT_EQ(frames.size(), std::size_t(fps + 3 * fps));
        const int middle = fps + fps - 1;
        EXPECT_FALSE(Uniform(middle, kRedY));
        EXPECT_FALSE(Uniform(middle, kBlueY));
        EXPECT_TRUE(Uniform(fps + 2 * fps, kBlueY));
    }
}

}  // namespace
