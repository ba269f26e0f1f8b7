#include "model/TransitionType.h"
#include "render/BlendMotionTransitions.h"
#include "ShowFixture.h"

using BlendMotionTest = ShowFixture;

TEST_F(BlendMotionTest, AlphaFrames) {
    struct Case {
        int mode;
        int fps;  // one second of transition: T = fps
        std::vector<int> lumas;  // of the transition frames; -1 for a mix
    };
    const Case cases[] = {
        {0, 1, {kBlueY}},                   // T = 1: the incoming picture opaque at once
        {1, 2, {kWhiteY, kBlueY}},          // through white
        {2, 2, {kBlackY, kBlueY}},          // through black
        {2, 3, {-1, -1, kBlueY}},          // odd T: the last factor exceeds 1
    };
    for (const Case& c : cases) {
        show.pictures.clear();
        frames.clear();
        Add(Qt::red, TRANSITION_ALPHA);
        Add(Qt::blue, TRANSITION_ALPHA, c.mode);
        ASSERT_EQ(Produce(c.fps), 0);
        for (int k = 0; k < int(c.lumas.size()); ++k) {
            if (c.lumas[k] >= 0) {
                EXPECT_TRUE(Uniform(c.fps + k, c.lumas[k])) << "mode " << c.mode << " frame " << k;
            } else {
                EXPECT_FALSE(Uniform(c.fps + k, kRedY) || Uniform(c.fps + k, kBlackY));
            }
        }
    }
}

TEST_F(BlendMotionTest, ZoomGeometryAndOpacity) {
    ZoomMotion in(0, 224, 168, 10);
    for (int k = 0; k < 10; ++k)
        in.Step();
    EXPECT_NEAR(in.rect.x, -448, 1e-3f);
    EXPECT_NEAR(in.rect.y, -336, 1e-3f);
    EXPECT_NEAR(in.rect.w, 1120, 1e-3f);
    EXPECT_NEAR(in.rect.h, 840, 1e-3f);
    EXPECT_NEAR(in.Alpha(0), 0.85f, 1e-6f);
    EXPECT_NEAR(in.Alpha(9), 0.085f, 1e-6f);
    ZoomMotion out(1, 224, 168, 10);
    for (int k = 0; k < 10; ++k)
        out.Step();
    EXPECT_NEAR(out.rect.x, 0, 1e-3f);
    EXPECT_NEAR(out.rect.w, 224, 1e-3f);
    EXPECT_NEAR(out.Alpha(9), 0.765f, 1e-6f);

    // Rendered: the red outgoing picture over the blue incoming one at 85 % / T in the last frame.
    Add(Qt::red, TRANSITION_ALPHA);
    Add(Qt::blue, TRANSITION_ZOOM, 0);
    ASSERT_EQ(Produce(4), 0);
    const int red = int(255 * 0.2125f), blue = 255 - red;
    EXPECT_NEAR(Luma(7, W / 2, H / 2), ((66 * red + 25 * blue) >> 8) + 16, 2);
    EXPECT_TRUE(Uniform(8, kBlueY));
}

TEST_F(BlendMotionTest, SpinTurnsOutAndBackToAWholeTurn) {
    struct Case {
        int direction;
        float resetAngle;  // at frame 5, before its step
    };
    for (const Case& c : {Case{0, 210}, Case{1, 510}}) {
        SpinMotion spin(c.direction, 224, 168, 10);
        const float turn = c.direction == 0 ? 30.0f : -30.0f;
        for (int k = 0; k < 5; ++k) {
            spin.Step(k);
            EXPECT_FALSE(spin.ShowsIncoming(k));
        }
        EXPECT_NEAR(spin.angle, 5 * turn, 1e-3f);
        EXPECT_NEAR(spin.rect.w, 0, 1e-3f);  // shrunk into the centre
        EXPECT_NEAR(spin.rect.x, 112, 1e-3f);
        spin.Step(5);
        EXPECT_TRUE(spin.ShowsIncoming(5));
        EXPECT_NEAR(spin.angle, c.resetAngle + turn, 1e-3f);
        for (int k = 6; k < 10; ++k)
            spin.Step(k);
        EXPECT_NEAR(spin.angle, 360, 1e-3f);
        EXPECT_NEAR(spin.rect.x, 0, 1e-3f);
        EXPECT_NEAR(spin.rect.w, 224, 1e-3f);
        EXPECT_NEAR(spin.rect.h, 168, 1e-3f);
    }

    Add(Qt::red, TRANSITION_ALPHA);
    Add(Qt::blue, TRANSITION_SPIN, 0, 0, 2);
    ASSERT_EQ(Produce(4), 0);
    EXPECT_EQ(Luma(7, 0, 0), kBlackY);  // the outgoing picture has shrunk away from the corners
    EXPECT_EQ(Luma(11, W / 2, H / 2), kBlueY);
}

TEST_F(BlendMotionTest, WipeSlidesInOrPushesOut) {
    struct Case {
        int direction;
        bool push;
        int x, y;   // a pixel in the first transition frame
        int luma;   // what shows there
    };
    // W = 16, H = 12, T = 4: the incoming picture moves in by 4 columns or 3 rows per frame. The
    // outgoing picture is green on its left half, red on its right half.
    const Case cases[] = {
        {0, false, 2, 6, kBlueY},  {0, false, 5, 6, kGreenY}, {0, false, 10, 6, kRedY},
        {0, true, 2, 6, kBlueY},   {0, true, 10, 6, kGreenY}, {0, true, 13, 6, kRedY},
        {1, false, 13, 6, kBlueY}, {1, false, 10, 6, kRedY},  {1, true, 2, 6, kGreenY},
        {1, true, 10, 6, kRedY},
        {2, false, 4, 10, kBlueY}, {2, false, 4, 7, kGreenY}, {3, true, 4, 1, kBlueY},
    };
    for (const Case& c : cases) {
        show.pictures.clear();
        frames.clear();
        Add(Halves(Qt::green, Qt::red), TRANSITION_ALPHA);
        Add(Plain(Qt::blue), TRANSITION_WIPE, c.direction, c.push);
        ASSERT_EQ(Produce(4), 0);
        EXPECT_EQ(Luma(4, c.x, c.y), c.luma) << c.direction << " push " << c.push << " at " << c.x << "," << c.y;
        EXPECT_TRUE(Uniform(7, kBlueY));  // in place at the last transition frame
    }
}
