/*
 * Checks the motion effects on a picture layer. SetupMotion works out the prepared image size, the
 * starting rectangle and the per-frame steps. StepEffect advances one frame and redraws the layer
 * bitmap, and JumpEffect goes straight to a given frame. The tests compare the end rectangle
 * reached frame by frame with the one reached by a jump, and check how square, small and narrow
 * pictures are fitted. They also check that a slow pan changes the image on every frame, where
 * rotation turns, and what unknown effect ids do.
 */
#include <gtest/gtest.h>

#include "model/ImageEffect.h"
#include "render/CPictureLayer.h"
#include "render/ImageEffects.h"

namespace {

// W x H is the frame size, and N the number of frames most tests run an effect for.
constexpr int W = 224, H = 168, N = 50;
constexpr std::uint32_t kBlack = 0xFF000000u;

// The fields are floats, so expected positions can be fractional, such as 49.5 for the small zoom.
struct Rect {
    float x, y, w, h;
};

Rect RectOf(const CPictureLayer& layer) {
    return {layer.rectX, layer.rectY, layer.rectWidth, layer.rectHeight};
}

// A tolerance of 0.01 lets a sum of per-frame float steps match the exact end values.
void ExpectRect(const Rect& actual, const Rect& expected, const char* what, int id) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what << " x, effect " << id;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what << " y, effect " << id;
    EXPECT_NEAR(actual.w, expected.w, 0.01f) << what << " width, effect " << id;
    EXPECT_NEAR(actual.h, expected.h, 0.01f) << what << " height, effect " << id;
}

// A layer set up for an effect with a red prepared image of the prepared size.
void SetUpLayer(CPictureLayer& layer, int id, int pictureWidth, int pictureHeight) {
    // The prepared bitmap is made at the size SetupMotion chose. The effect draws from
    // layer.prepared, as the red checks in later tests show.
    SetupMotion(id, layer, N, pictureWidth, pictureHeight);
    layer.prepared = CBitmap(layer.preparedWidth, layer.preparedHeight, CBitmap::RGB24);
    layer.prepared.Fill(0xFFFF0000u);
}

}  // namespace

// A 400 x 300 picture in a 224 x 168 frame: the pans prepare 235 x 176 (105 %), the zooms 224 x 168.
TEST(ImageEffectsTest, StartAndEndOfEveryEffect) {
    struct Case {
        int id;
        int preparedWidth, preparedHeight;
        Rect start, end;
        // The total turn in degrees, compared against stepAngle x N.
        float endAngle;  // after N frames
    };
    // 235.2 x 176.4 (224 x 168 at 105 %) is taken as 235 x 176. A horizontal pan centres it
    // vertically at (168 - 176) / 2 = -4 and travels 224 - 235 = -11 in x. The zooms reach 280 x
    // 210 (125 %), and the centred ones sit at (224 - 280) / 2 = -28 and (168 - 210) / 2 = -21.
    const Case cases[] = {
        {EFFECT_PAN_LEFT_TO_RIGHT, 235, 176, {0, -4, 235, 176}, {-11, -4, 235, 176}, 0},
        {EFFECT_PAN_RIGHT_TO_LEFT, 235, 176, {-11, -4, 235, 176}, {0, -4, 235, 176}, 0},
        {EFFECT_PAN_LEFTDOWN_TO_RIGHTUP, 235, 176, {0, -8, 235, 176}, {-11, 0, 235, 176}, 0},
        {EFFECT_PAN_RIGHTUP_TO_LEFTDOWN, 235, 176, {-11, 0, 235, 176}, {0, -8, 235, 176}, 0},
        {EFFECT_PAN_LEFTUP_TO_RIGHTDOWN, 235, 176, {0, 0, 235, 176}, {-11, -8, 235, 176}, 0},
        {EFFECT_PAN_RIGHTDOWN_TO_LEFTUP, 235, 176, {-11, -8, 235, 176}, {0, 0, 235, 176}, 0},
        {EFFECT_PAN_UP_TO_DOWN, 235, 176, {-5, 0, 235, 176}, {-5, -8, 235, 176}, 0},
        {EFFECT_PAN_DOWN_TO_UP, 235, 176, {-5, -8, 235, 176}, {-5, 0, 235, 176}, 0},
        {EFFECT_ZOOM_CENTER_IN, 224, 168, {0, 0, 224, 168}, {-28, -21, 280, 210}, 0},
        {EFFECT_ZOOM_LEFTUP_IN, 224, 168, {0, 0, 224, 168}, {0, 0, 280, 210}, 0},
        {EFFECT_ZOOM_RIGHTUP_IN, 224, 168, {0, 0, 224, 168}, {-56, 0, 280, 210}, 0},
        {EFFECT_ZOOM_LEFTDOWN_IN, 224, 168, {0, 0, 224, 168}, {0, -42, 280, 210}, 0},
        {EFFECT_ZOOM_RIGHTDOWN_IN, 224, 168, {0, 0, 224, 168}, {-56, -42, 280, 210}, 0},
        {EFFECT_ZOOM_CENTER_OUT, 280, 210, {-28, -21, 280, 210}, {0, 0, 224, 168}, 0},
        {EFFECT_ZOOM_LEFTUP_OUT, 280, 210, {0, 0, 280, 210}, {0, 0, 224, 168}, 0},
        {EFFECT_ZOOM_RIGHTUP_OUT, 280, 210, {-56, 0, 280, 210}, {0, 0, 224, 168}, 0},
        {EFFECT_ZOOM_LEFTDOWN_OUT, 280, 210, {0, -42, 280, 210}, {0, 0, 224, 168}, 0},
        {EFFECT_ZOOM_RIGHTDOWN_OUT, 280, 210, {-56, -42, 280, 210}, {0, 0, 224, 168}, 0},
        {EFFECT_ZOOM_IN_ROTATE, 224, 168, {0, 0, 224, 168}, {-56, -42, 280, 210}, 30},
        {EFFECT_ZOOM_OUT_ROTATE, 280, 210, {-28, -21, 280, 210}, {28, 21, 224, 168}, -30},
        {EFFECT_NONE, 224, 168, {0, 0, 224, 168}, {0, 0, 224, 168}, 0},
    };
    // Both layers get the same setup: one is stepped through all N frames, the other jumped to
    // frame N, and both must end on the same rectangle.
    for (const Case& c : cases) {
        CPictureLayer stepped(W, H), jumped(W, H);
        SetUpLayer(stepped, c.id, 400, 300);
        SetUpLayer(jumped, c.id, 400, 300);
        EXPECT_EQ(stepped.preparedWidth, c.preparedWidth) << c.id;
        EXPECT_EQ(stepped.preparedHeight, c.preparedHeight) << c.id;
        ExpectRect(RectOf(stepped), c.start, "start", c.id);
        for (int frame = 0; frame < N; ++frame)
            StepEffect(stepped, frame, c.id, kBlack);
        ExpectRect(RectOf(stepped), c.end, "end", c.id);
        // stepAngle is per frame, so N times it is the whole turn.
        EXPECT_NEAR(stepped.stepAngle * N, c.endAngle, 1e-3f) << c.id;
        JumpEffect(jumped, N, c.id, kBlack);
        ExpectRect(RectOf(jumped), c.end, "jump", c.id);
    }
}

TEST(ImageEffectsTest, NarrowAndSmallPicturesAreCentredAndNeverEnlarged) {
    CPictureLayer layer(W, H);
    // Square picture under "none": pillarboxed, the exact fit centred.
    SetUpLayer(layer, EFFECT_NONE, 600, 600);
    EXPECT_EQ(layer.preparedWidth, 168);
    ExpectRect(RectOf(layer), {28, 0, 168, 168}, "square", EFFECT_NONE);
    StepEffect(layer, 0, EFFECT_NONE, kBlack);
    // x 10 is left of the pillarbox edge at 28, so it shows the background. x 112 lies inside the
    // picture.
    EXPECT_EQ(layer.bitmap.Pixel(10, 80), kBlack);
    EXPECT_EQ(layer.bitmap.Pixel(112, 80), 0xFFFF0000u);

    // A picture smaller than the frame keeps its own size, starts centred and grows by a quarter.
    SetUpLayer(layer, EFFECT_ZOOM_CENTER_IN, 100, 50);
    // (224 - 100) / 2 = 62 and (168 - 50) / 2 = 59. Growing by a quarter about the centre to 125 x
    // 62.5 gives 62 - 12.5 = 49.5 and 59 - 6.25 = 52.75.
    ExpectRect(RectOf(layer), {62, 59, 100, 50}, "small", EFFECT_ZOOM_CENTER_IN);
    JumpEffect(layer, N, EFFECT_ZOOM_CENTER_IN, kBlack);
    ExpectRect(RectOf(layer), {49.5f, 52.75f, 125, 62.5f}, "small end", EFFECT_ZOOM_CENTER_IN);

    // A narrow picture under a pan starts centred and slides by its margin.
    SetUpLayer(layer, EFFECT_PAN_LEFT_TO_RIGHT, 300, 600);
    // The pan height of 176 sets the width at 176 x 300 / 600 = 88, centred at (224 - 88) / 2 =
    // 68.
    EXPECT_EQ(layer.preparedHeight, 176);
    EXPECT_EQ(layer.preparedWidth, 88);
    ExpectRect(RectOf(layer), {68, -4, 88, 176}, "narrow", EFFECT_PAN_LEFT_TO_RIGHT);
    // The travel of -136 is twice the 68 margin, so the left edge goes from 68 to -68.
    EXPECT_NEAR(layer.stepX * N, -136, 1e-3f);
}

TEST(ImageEffectsTest, SlowPanMovesEveryFrame) {
    // 235 - 224 = 11 pixels over 27 frames: about 0.4 pixel per frame.
    CPictureLayer layer(W, H);
    SetupMotion(EFFECT_PAN_LEFT_TO_RIGHT, layer, 27, 400, 300);
    layer.prepared = CBitmap(layer.preparedWidth, layer.preparedHeight, CBitmap::RGB24);
    // Columns alternate between black and green, so a change in where the image lands shows in the
    // pixels, which a uniform fill would hide.
    for (int y = 0; y < layer.preparedHeight; ++y)
        for (int x = 0; x < layer.preparedWidth; ++x)
            layer.prepared.Row(y)[x] = 0xFF000000u | std::uint32_t(x % 2 ? 255 : 0) << 8;
    QImage previous;
    for (int frame = 0; frame < 27; ++frame) {
        StepEffect(layer, frame, EFFECT_PAN_LEFT_TO_RIGHT, kBlack);
        EXPECT_NE(layer.bitmap.Image(), previous) << "frame " << frame;
        // The kept frame is a QImage::copy, so later redraws of the bitmap cannot change it.
        previous = layer.bitmap.Image().copy();
    }
}

TEST(ImageEffectsTest, RotatingZoomTurnsAboutTheFrameCentre) {
    CPictureLayer layer(W, H);
    SetUpLayer(layer, EFFECT_ZOOM_OUT_ROTATE, 400, 300);
    StepEffect(layer, 0, EFFECT_ZOOM_OUT_ROTATE, kBlack);  // frame 0 is unrotated
    EXPECT_EQ(layer.bitmap.Pixel(1, 1), 0xFFFF0000u);
    CPictureLayer turned(W, H);
    SetUpLayer(turned, EFFECT_ZOOM_IN_ROTATE, 400, 300);
    StepEffect(turned, N - 1, EFFECT_ZOOM_IN_ROTATE, kBlack);  // turned by 29.4 degrees
    // Once turned about the frame centre, the picture no longer covers the corner, which shows the
    // background. The centre stays on the picture.
    EXPECT_EQ(turned.bitmap.Pixel(1, 1), kBlack);
    EXPECT_EQ(turned.bitmap.Pixel(W / 2, H / 2), 0xFFFF0000u);
}

TEST(ImageEffectsTest, UnknownIdsLeaveTheLayerApartFromZeroedSteps) {
    for (const int id : {int(EFFECT_RANDOM), 99, -1}) {
        CPictureLayer layer(W, H);
        // A small picture zooming in from the centre: 100 x 50 at (62, 59), with steps.
        SetUpLayer(layer, EFFECT_ZOOM_CENTER_IN, 100, 50);
        // The zoom setup must give nonzero steps, so the zeros checked below can only come from
        // the unknown-id call.
        ASSERT_NE(layer.stepX, 0);
        // The call passes a different picture size, yet the prepared size and rectangle keep their
        // zoom-setup values. Only the three steps are cleared.
        SetupMotion(id, layer, N, 400, 300);
        EXPECT_EQ(layer.preparedWidth, 100) << id;
        EXPECT_EQ(layer.preparedHeight, 50) << id;
        ExpectRect(RectOf(layer), {62, 59, 100, 50}, "set up", id);
        EXPECT_EQ(layer.stepX, 0) << id;
        EXPECT_EQ(layer.stepY, 0) << id;
        EXPECT_EQ(layer.stepAngle, 0) << id;
        // Stepping redraws the prepared image in the unchanged rectangle on the background.
        layer.bitmap.Fill(0xFF0000FFu);
        StepEffect(layer, 0, id, kBlack);
        // With zero steps, jumping to frame N leaves the rectangle where it was.
        JumpEffect(layer, N, id, kBlack);
        ExpectRect(RectOf(layer), {62, 59, 100, 50}, "stepped", id);
        EXPECT_EQ(layer.bitmap.Pixel(10, 10), kBlack) << id;
        EXPECT_EQ(layer.bitmap.Pixel(112, 84), 0xFFFF0000u) << id;
    }
}
