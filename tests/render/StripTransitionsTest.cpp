/*
 * Tests the strip transitions (flip, fly, rotate-in, cube fly and twist) at three levels: by
 * stepping each motion object and checking its corners, box and inset, by rendering frames through
 * StripFrames and sorting canvas pixels into red, blue, black or mixed, and by producing whole
 * shows with ShowFixture. StripFrames puts a red outgoing picture over a blue incoming layer on a
 * black background, so each shade shows which picture, if any, covers a pixel. Its To only moves
 * forward, so each test asks for frames in rising order.
 */
#include <gtest/gtest.h>

#include <memory>

#include "model/ImageEffect.h"
#include "model/TransitionType.h"
#include "render/CTransitionRenderer.h"
#include "render/StripTransitions.h"
#include "render/TransitionRenderers.h"
#include "ShowFixture.h"

namespace {

// Opaque ARGB values; At allows each channel 5 levels of slack around them.
constexpr std::uint32_t kRed = 0xFFFF0000u, kBlue = 0xFF0000FFu, kBlack = 0xFF000000u;

// MIXED takes any blend, such as a pixel half covered at a picture's edge.
enum Shade { RED, BLUE, BLACK, MIXED };

const char* Name(Shade shade) {
    const char* names[] = {"red", "blue", "black", "mixed"};
    // The shade's enum position indexes the names, so the two lists must stay in the same order.
    return names[shade];
}

// One transition from a red outgoing picture into a still blue incoming one on a black
// background, drawn frame by frame onto a production canvas.
class StripFrames {
public:
    // job is declared before context, so it is constructed first even though context takes it.
    // Direction goes into parameter 0 before the segment is built, and both frame counts equal
    // frames, so the transition fills the whole segment. Begin runs once, before any DrawFrame.
    StripFrames(int type, int direction, int width, int height, int frames)
        : context(RENDER_PRODUCTION, width, height, job), setting(TransitionTypeOf(type).make(false)) {
        setting->SetParam(0, direction);
        context.transitionFrames = context.segmentFrames = frames;
        CBitmap outgoing(width, height, CBitmap::RGB24);
        outgoing.Fill(kRed);
        context.layer.bitmap.Fill(kBlue);
        segment = std::make_unique<CSegment>(context, std::move(outgoing), *setting, EFFECT_NONE, kBlack);
        renderer = MakeTransitionRenderer(type, *segment);
        renderer->Begin();
    }

    // Draws every frame up to transition frame k.
    StripFrames& To(int k) {
        // drawn is the next frame to draw. To(10) followed by To(11) draws only frame 11, and a
        // smaller k draws nothing, leaving the canvas as it was.
        while (drawn <= k)
            renderer->DrawFrame(drawn++);
        return *this;
    }

    // Any green above 5 gives MIXED. For example (128, 0, 128) is neither red, blue nor black, so
    // it is also MIXED.
    Shade At(int x, int y) const {
        const std::uint32_t pixel = context.canvas.Pixel(x, y);
        const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
        if (g > 5)
            return MIXED;
        if (r >= 250 && b <= 5)
            return RED;
        if (b >= 250 && r <= 5)
            return BLUE;
        return r <= 5 && b <= 5 ? BLACK : MIXED;
    }

    int Count(Shade shade) const {
        int count = 0;
        for (int y = 0; y < context.Height(); ++y)
            for (int x = 0; x < context.Width(); ++x)
                count += At(x, y) == shade;
        return count;
    }
    // True only when every pixel of the canvas has the shade.
    bool All(Shade shade) const { return Count(shade) == context.Width() * context.Height(); }

    CPictureRenderJob job;
    CRenderContext context;
    std::unique_ptr<CTransitionSetting> setting;
    std::unique_ptr<CSegment> segment;
    std::unique_ptr<CTransitionRenderer> renderer;
    int drawn = 0;
};

struct Probe {
    int x, y;
    Shade shade;
};

// Each failure names the label and the pixel, so a failing probe can be found in the list.
void ExpectProbes(const StripFrames& frames, std::initializer_list<Probe> probes, const std::string& label) {
    for (const Probe& p : probes)
        EXPECT_EQ(std::string(Name(frames.At(p.x, p.y))), Name(p.shade)) << label << " at " << p.x << "," << p.y;
}

}  // namespace

// Worked number: 30 × (1 − 30/130) = 23.08, so the inset itself is 23.08 / 80 ≈ 0.2885.
TEST(StripTransitionsTest, TaperInsetNarrowsFromTheLongEdgeToTheShortOne) {
    // n strips of length P: the strip at the far end is inset by n x f at both ends.
    EXPECT_FLOAT_EQ(TaperInset(30, 130, 30, 40) * 40 * 2, 30 * (1 - 30.0f / 130));
    EXPECT_FLOAT_EQ(TaperInset(50, 50, 30, 40), 0);
    EXPECT_FLOAT_EQ(TaperInset(10, 0, 30, 40), 0);  // no long edge: nothing to taper
}

TEST(StripTransitionsTest, FlipTurnsEdgeOnAtTheMiddle) {
    constexpr int W = 40, H = 30, T = 25;
    for (int direction : {0, 1}) {
        const std::string label = "direction " + std::to_string(direction);
        FlipMotion motion(direction, W, H, T);
        // 25 frames split unevenly: 12 to turn the picture edge-on, then 13 to turn the incoming
        // one flat.
        EXPECT_EQ(motion.firstFrames, 12);
        EXPECT_EQ(motion.secondFrames, 13);
        // After frames 0 to 11 every corner lies on the centre line (x = 20 for direction 0, y =
        // 15 for direction 1), so the picture has no width.
        for (int k = 0; k < 12; ++k)
            motion.Step(k);
        for (const StripPoint& corner : motion.corner)
            EXPECT_NEAR(direction == 0 ? corner.x : corner.y, direction == 0 ? W / 2 : H / 2, 1e-4f) << label;
        EXPECT_FALSE(motion.ShowsIncoming());
        motion.Step(12);
        EXPECT_TRUE(motion.ShowsIncoming());
        for (int k = 13; k < T; ++k)
            motion.Step(k);
        const StripFace last = motion.Face();
        EXPECT_NEAR(last.inset, 0, 1e-4f) << label;
        EXPECT_NEAR(last.box.left(), 0, 1e-3) << label;
        EXPECT_NEAR(last.box.top(), 0, 1e-3) << label;
        EXPECT_NEAR(last.box.width(), W, 1e-3) << label;
        EXPECT_NEAR(last.box.height(), H, 1e-3) << label;

        // The rendered frames match the motion: red still shows at frame 10, the edge-on frame 11
        // is all background, blue first shows at frame 12 and fills the canvas at frame 24, the
        // last frame.
        StripFrames frames(TRANSITION_FLIP, direction, W, H, T);
        EXPECT_GT(frames.To(10).Count(RED), 0) << label;
        EXPECT_EQ(frames.Count(BLUE), 0) << label;
        EXPECT_TRUE(frames.To(11).All(BLACK)) << label;
        EXPECT_GT(frames.To(12).Count(BLUE), 0) << label;
        EXPECT_EQ(frames.Count(RED), 0) << label;
        EXPECT_TRUE(frames.To(24).All(BLUE)) << label;
    }
}

TEST(StripTransitionsTest, FlipTapersTowardTheFarSide) {
    // Halfway through the first half: left edge 115 % of the height, right edge 65 %.
    StripFrames vertical(TRANSITION_FLIP, 0, 40, 30, 24);
    // At 65 % the right edge is 19.5 rows tall, covering rows 5.25 to 24.75, so column 28 is black
    // at rows 2 and 27 and red at 15. The 115 % left edge overflows rows 0 to 29, so column 11 is
    // red at both ends. Columns 5 and 35 are black because the turning picture is narrower than
    // the frame.
    ExpectProbes(vertical.To(5), {{11, 0, RED}, {11, 29, RED}, {28, 2, BLACK}, {28, 27, BLACK}, {28, 15, RED},
                                  {5, 15, BLACK}, {35, 15, BLACK}},
                 "vertical");
    StripFrames horizontal(TRANSITION_FLIP, 1, 40, 30, 24);
    ExpectProbes(horizontal.To(5), {{0, 8, RED}, {39, 8, RED}, {2, 21, BLACK}, {20, 21, RED}, {20, 2, BLACK}},
                 "horizontal");
}

TEST(StripTransitionsTest, FlyInGrowsFromTheCentreAndStandsUp) {
    constexpr int W = 40, H = 32, T = 10;
    FlyMotion motion(0, W, H, T);
    for (int k = 0; k < 5; ++k)
        motion.Step(k);
    const StripCorners& c = motion.corner;
    // After five of ten frames the top corners are at (10, 24) and (30, 24) while the bottom
    // corners reach (0, 32) and (40, 32): a trapezoid leaning back.
    EXPECT_NEAR(c[CORNER_TL].x, W / 4, 1e-4f);
    EXPECT_NEAR(c[CORNER_TL].y, 3 * H / 4, 1e-4f);
    EXPECT_NEAR(c[CORNER_TR].x, 3 * W / 4, 1e-4f);
    EXPECT_NEAR(c[CORNER_TR].y, 3 * H / 4, 1e-4f);
    EXPECT_NEAR(c[CORNER_BL].x, 0, 1e-4f);
    EXPECT_NEAR(c[CORNER_BR].x, W, 1e-4f);
    EXPECT_NEAR(c[CORNER_BR].y, H, 1e-4f);

    StripFrames frames(TRANSITION_FLY, 0, W, H, T);
    // A small trapezoid around the centre.
    ExpectProbes(frames.To(0), {{20, 18, BLUE}, {20, 14, RED}, {12, 18, RED}, {0, 0, RED}}, "frame 0");
    // At frame 0 the blue patch covers between 9 and 39 pixels of the 1280.
    EXPECT_LT(frames.Count(RED), W * H - 8);
    EXPECT_GT(frames.Count(RED), W * H - 40);
    // Lying back: top edge from (W/4, 3H/4) to (3W/4, 3H/4), bottom edge the frame's.
    ExpectProbes(frames.To(4), {{20, 28, BLUE}, {20, 22, RED}, {2, 25, RED}, {2, 31, BLUE}, {37, 31, BLUE}},
                 "frame 4");
    EXPECT_TRUE(frames.To(9).All(BLUE));
}

TEST(StripTransitionsTest, FlyOutTipsBackThenShrinksIntoTheCentreUnchangedInShape) {
    constexpr int W = 40, H = 32, T = 10;
    FlyMotion motion(1, W, H, T);
    for (int k = 0; k < 5; ++k)
        motion.Step(k);
    const float lyingBack = TaperInset(W / 2, W, W, H);
    // Direction 1 reaches the lying-back inset halfway and keeps it for every later step, so only
    // the box size changes.
    EXPECT_FLOAT_EQ(motion.inset, lyingBack);
    for (int k = 5; k < T; ++k) {
        motion.Step(k);
        EXPECT_FLOAT_EQ(motion.inset, lyingBack);
    }
    const StripFace gone = motion.Face();
    EXPECT_NEAR(gone.box.width(), 0, 1e-3);
    EXPECT_NEAR(gone.box.height(), 0, 1e-3);
    EXPECT_NEAR(gone.box.center().x(), W / 2, 1e-3);
    EXPECT_NEAR(gone.box.center().y(), H / 2, 1e-3);

    StripFrames frames(TRANSITION_FLY, 1, W, H, T);
    // The test requires this renderer, for direction 1, to report that it moves the incoming
    // picture.
    EXPECT_TRUE(frames.renderer->MovesIncoming());
    ExpectProbes(frames.To(4), {{20, 10, BLUE}, {20, 28, RED}, {2, 25, BLUE}, {2, 31, RED}}, "frame 4");
    // Three steps into the second half: box (12, 19.2, 16, 3.2).
    ExpectProbes(frames.To(7), {{20, 20, RED}, {20, 17, BLUE}, {20, 24, BLUE}, {8, 21, BLUE}}, "frame 7");
    EXPECT_TRUE(frames.To(9).All(BLUE));
}

TEST(StripTransitionsTest, RotateInOpensFromTheCentreLineToTheWholeFrame) {
    constexpr int W = 40, H = 30, T = 10;
    struct Case {
        int direction;
        std::initializer_list<Probe> middle;  // frame 4: the box spans columns 10 to 30
    };
    // The two directions mirror each other: the top row is covered at the left end for direction 0
    // and at the right end for direction 1.
    const Case cases[] = {
        {0, {{10, 1, BLUE}, {29, 0, RED}, {29, 15, BLUE}, {5, 15, RED}, {35, 15, RED}}},
        {1, {{10, 0, RED}, {29, 1, BLUE}, {10, 15, BLUE}, {5, 15, RED}, {35, 15, RED}}},
    };
    for (const Case& c : cases) {
        const std::string label = "direction " + std::to_string(c.direction);
        RotateInMotion motion(c.direction, W, H, T);
        // Unlike Flip and Fly, this motion's Step takes no frame index.
        for (int k = 0; k < T; ++k)
            motion.Step();
        const StripFace last = motion.Face();
        EXPECT_NEAR(last.inset, 0, 1e-5f) << label;
        EXPECT_NEAR(last.box.left(), 0, 1e-3) << label;
        EXPECT_NEAR(last.box.width(), W, 1e-3) << label;

        StripFrames frames(TRANSITION_ROTATE_IN, c.direction, W, H, T);
        // Frame 0 is a sliver two columns wide at the centre, columns 19 and 20.
        ExpectProbes(frames.To(0), {{19, 15, BLUE}, {20, 15, BLUE}, {16, 15, RED}, {23, 15, RED}}, label);
        ExpectProbes(frames.To(4), c.middle, label);
        EXPECT_TRUE(frames.To(9).All(BLUE)) << label;
    }
}

TEST(StripTransitionsTest, CubeFlyIsFurthestBackAfterFrame16OfTwentyNine) {
    constexpr int W = 40, H = 30, T = 29;
    CubeFlyMotion motion(0, W, H, T);
    // 29 frames split as 17 moving back and 12 coming forward.
    EXPECT_EQ(motion.firstFrames, 17);
    EXPECT_EQ(motion.secondFrames, 12);
    for (int k = 0; k < 17; ++k)
        motion.Step(k);
    // For W = 40 and H = 30 these are 2, 38, 4 and 6 pixels.
    EXPECT_NEAR(motion.extentLow, 0.05f * W, 1e-4f);
    EXPECT_NEAR(motion.extentHigh, 0.95f * W, 1e-4f);
    EXPECT_NEAR(motion.farLow, 0.1f * W, 1e-4f);
    EXPECT_NEAR(motion.farEdge, 0.2f * H, 1e-4f);
    const float furthest = motion.extentLow;
    // The first step of the second half already brings extentLow down, so frame 16 is the furthest
    // back.
    motion.Step(17);
    EXPECT_LT(motion.extentLow, furthest);
    for (int k = 18; k < T; ++k)
        motion.Step(k);
    EXPECT_NEAR(motion.extentLow, 0, 1e-4f);
    EXPECT_NEAR(motion.farEdge, 0, 1e-4f);
    EXPECT_NEAR(motion.edge, 0, 1e-4f);
    EXPECT_NEAR(motion.Incoming().box.height(), H, 1e-3);

    struct Case {
        int direction;
        std::initializer_list<Probe> furthestBack;  // frame 16: incoming, outgoing, margin, beyond the far edge
    };
    // Each case probes the incoming picture, the outgoing picture, the side margin and the area
    // beyond the far edge. Directions 0 and 1 mirror each other vertically, and directions 2 and 3
    // horizontally.
    const Case cases[] = {
        {0, {{20, 20, BLUE}, {20, 9, RED}, {0, 20, BLACK}, {20, 2, BLACK}}},
        {1, {{20, 8, BLUE}, {20, 21, RED}, {0, 8, BLACK}, {20, 28, BLACK}}},
        // Columns are shortest at the shared edge.
        {2, {{10, 15, BLUE}, {27, 15, RED}, {10, 0, BLACK}, {36, 15, BLACK}, {0, 3, BLUE}, {22, 2, MIXED}}},
        {3, {{30, 15, BLUE}, {12, 15, RED}, {30, 0, BLACK}, {3, 15, BLACK}, {39, 3, BLUE}, {17, 2, MIXED}}},
    };
    for (const Case& c : cases) {
        const std::string label = "direction " + std::to_string(c.direction);
        StripFrames frames(TRANSITION_CUBE_FLY, c.direction, W, H, T);
        ExpectProbes(frames.To(16), c.furthestBack, label);
        EXPECT_TRUE(frames.To(T - 1).All(BLUE)) << label;
    }
}

TEST(StripTransitionsTest, TwistTurnsThePictureOverAlongTheTravellingPinch) {
    constexpr int W = 40, H = 30, T = 10;
    TwistMotion motion(0, W, H, T);
    EXPECT_NEAR(motion.exponent, 0.7692307974459868, 1e-15);
    for (int k = 0; k < 5; ++k)
        motion.Step();
    // Halfway through, the pinch is at column 20 and the twisted span runs ten columns on each
    // side of it.
    EXPECT_NEAR(motion.pinch, W / 2, 1e-4f);
    EXPECT_EQ(motion.low, 10);
    EXPECT_EQ(motion.pinchColumn, 20);
    EXPECT_EQ(motion.high, 30);
    EXPECT_NEAR(motion.ColumnHeight(10), H, 1e-3f);  // a quarter frame from the pinch: full height
    EXPECT_NEAR(motion.ColumnHeight(20), 0, 1e-3f);
    for (int k = 5; k < T; ++k)
        motion.Step();
    EXPECT_EQ(motion.low, W);  // r = 1.25 W: every column is the incoming picture's, unscaled

    struct Case {
        int direction;
        Shade left, right;
    };
    // Direction 1 swaps which side of the pinch shows each picture. At frame 4 column 19 is full
    // height only near row 15, and column 20, at the pinch, has no height.
    for (const Case& c : {Case{0, BLUE, RED}, Case{1, RED, BLUE}}) {
        const std::string label = "direction " + std::to_string(c.direction);
        StripFrames frames(TRANSITION_TWIST, c.direction, W, H, T);
        ExpectProbes(frames.To(4),
                     {{5, 0, c.left}, {19, 15, c.left}, {19, 5, BLACK}, {20, 15, BLACK}, {25, 15, c.right},
                      {25, 2, BLACK}, {35, 0, c.right}},
                     label);
        EXPECT_TRUE(frames.To(T - 1).All(BLUE)) << label;
    }
}

TEST(StripTransitionsTest, TwistUpCountsAColumnJustLeftOfZero) {
    // up(x) truncates toward zero and adds 1 for a fraction, so a pinch at -0.5 already takes column 0.
    TwistMotion motion(0, 40, 30, 120);  // the pinch moves half a column a frame from -10
    // Nineteen half-column steps from −10 bring the pinch to −10 + 9.5 = −0.5.
    for (int k = 0; k < 19; ++k)
        motion.Step();
    EXPECT_FLOAT_EQ(motion.pinch, -0.5f);
    EXPECT_EQ(motion.low, 0);
    EXPECT_EQ(motion.pinchColumn, 1);
    EXPECT_EQ(motion.high, 10);
}

using StripTransitionsShowTest = ShowFixture;

// The first picture's 25 frames come before the flip's, so index 25 + 11 is the flip's edge-on
// frame: the show pipeline must agree with the renderer test.
TEST_F(StripTransitionsShowTest, FlipOfTwentyFiveFramesIsEdgeOnAtFrame11) {
    Add(Qt::red, TRANSITION_ALPHA);
    Add(Qt::blue, TRANSITION_FLIP, 0);
    ASSERT_EQ(Produce(25), 0);
    ASSERT_EQ(frames.size(), 25u + 50u);
    EXPECT_TRUE(Uniform(25 + 11, kBlackY));
    EXPECT_FALSE(Uniform(25 + 12, kBlackY));
    EXPECT_TRUE(Uniform(25 + 24, kBlueY));
}

TEST_F(StripTransitionsShowTest, EveryMemberEndsOnTheIncomingPicture) {
    struct Case {
        int type, direction;
    };
    const Case cases[] = {{TRANSITION_FLIP, 1},       {TRANSITION_FLY, 0},       {TRANSITION_FLY, 1},
                          {TRANSITION_ROTATE_IN, 1},  {TRANSITION_CUBE_FLY, 2},  {TRANSITION_TWIST, 1}};
    // Clearing the pictures and frames makes each case start with an empty show, so the 7 + 14
    // frame count and the indices hold for every case.
    for (const Case& c : cases) {
        show.pictures.clear();
        frames.clear();
        Add(Qt::red, TRANSITION_ALPHA);
        Add(Qt::blue, c.type, c.direction, 0, 1, 1);
        ASSERT_EQ(Produce(7), 0);
        ASSERT_EQ(frames.size(), 7u + 14u);
        // Frame 7 is the transition's first frame, so it must already be neither picture alone.
        // Frame 13 is its last frame and must be wholly blue.
        EXPECT_FALSE(Uniform(7, kRedY) || Uniform(7, kBlueY)) << c.type << "/" << c.direction;
        EXPECT_TRUE(Uniform(7 + 6, kBlueY)) << c.type << "/" << c.direction;
    }
}
