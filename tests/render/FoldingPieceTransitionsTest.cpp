#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/ImageEffect.h"
#include "model/TransitionFactory.h"
#include "model/TransitionType.h"
#include "render/CRenderJob.h"
#include "render/TransitionRenderers.h"
#include "ShowFixture.h"

namespace {

constexpr std::uint32_t kRed = 0xFFFF0000u;
constexpr std::uint32_t kBlue = 0xFF0000FFu;
constexpr std::uint32_t kBackground = 0xFF000000u;

int RedOf(std::uint32_t pixel) {
    return int(pixel >> 16 & 0xFF);
}
int BlueOf(std::uint32_t pixel) {
    return int(pixel & 0xFF);
}

// What a pixel shows: 'R' the outgoing picture, 'B' the incoming one, 'K' the background, '?' a mix.
char Shows(std::uint32_t pixel) {
    const int red = RedOf(pixel), green = int(pixel >> 8 & 0xFF), blue = BlueOf(pixel);
    if (green > 3)
        return '?';
    if (red >= 252 && blue <= 3)
        return 'R';
    if (blue >= 252 && red <= 3)
        return 'B';
    if (red <= 3 && blue <= 3)
        return 'K';
    return '?';
}

// One transition drawn straight onto a canvas of W x H: the outgoing picture red, the incoming
// layer blue, the background black.
class Transition {
public:
    Transition(int type, int param0, int param1, int frames, int width = 224, int height = 168,
               RenderMode mode = RENDER_PRODUCTION)
        : context(mode, width, height, job), setting(CreateTransition(type, false)) {
        if (setting->ParamCount() > 0)
            setting->SetParam(0, param0);
        if (setting->ParamCount() > 1)
            setting->SetParam(1, param1);
        context.transitionFrames = context.segmentFrames = frames;
        CBitmap outgoing(width, height, CBitmap::RGB24);
        outgoing.Fill(kRed);
        context.layer.bitmap.Fill(kBlue);
        segment = std::make_unique<CSegment>(context, std::move(outgoing), *setting, EFFECT_NONE, kBackground);
        renderer = MakeTransitionRenderer(type, *segment);
        renderer->Begin();
    }

    const CBitmap& Frame(int k) {
        renderer->DrawFrame(k);
        return context.canvas;
    }
    bool MovesIncoming() const { return renderer->MovesIncoming(); }

private:
    CPictureRenderJob job;
    CRenderContext context;
    std::unique_ptr<CTransitionSetting> setting;
    std::unique_ptr<CSegment> segment;
    std::unique_ptr<CTransitionRenderer> renderer;
};

// What the pixels of columns x0 to x1 - 1 of a row show, e.g. "RRR?KK".
std::string RowShows(const CBitmap& frame, int y, int x0, int x1) {
    std::string shows;
    for (int x = x0; x < x1; ++x)
        shows += Shows(frame.Pixel(x, y));
    return shows;
}

// How many pixels of the frame show `what`.
int Count(const CBitmap& frame, char what) {
    int count = 0;
    for (int y = 0; y < frame.Height(); ++y)
        for (int x = 0; x < frame.Width(); ++x)
            count += Shows(frame.Pixel(x, y)) == what;
    return count;
}

bool All(const CBitmap& frame, char what) {
    return Count(frame, what) == frame.Width() * frame.Height();
}

}  // namespace

TEST(FoldingPieceTransitionsTest, IncomingPictureHeldStillOrMoving) {
    struct Case {
        int type, param0, param1;
        bool moves;
    };
    const Case cases[] = {
        {TRANSITION_ACCORDION, 0, 0, false}, {TRANSITION_DOOR, 0, 0, true},   {TRANSITION_DOOR, 1, 0, false},
        {TRANSITION_BLIND, 0, 8, true},      {TRANSITION_POLYGON, 5, 0, false}, {TRANSITION_POLYGON, 5, 1, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Transition(c.type, c.param0, c.param1, 10).MovesIncoming(), c.moves) << c.type << " " << c.param0;
}

TEST(FoldingPieceTransitionsTest, AccordionFoldsTheOutgoingPanelsAway) {
    for (const int direction : {0, 1}) {
        Transition accordion(TRANSITION_ACCORDION, direction, 0, 10);
        // Half way the incoming panels fill one half of the frame and the outgoing ones the other.
        const CBitmap& half = accordion.Frame(4);
        // Panels of 38, 38, 37, 37, 37 and 37 pixels, at half their travel.
        const int incomingX = direction == 0 ? 10 : 195;  // incoming panel 0 or 4
        const int outgoingX = direction == 0 ? 155 : 47;  // outgoing panel 2
        EXPECT_EQ(Shows(half.Pixel(incomingX, 84)), 'B') << direction;
        EXPECT_EQ(Shows(half.Pixel(outgoingX, 84)), 'R') << direction;
        // The odd panels darken on the way out (alpha 127 of black over them).
        const int oddOutgoingX = direction == 0 ? 140 : 65;  // outgoing panel 1 or 3
        EXPECT_NEAR(RedOf(half.Pixel(oddOutgoingX, 84)), 128, 2) << direction;
        EXPECT_EQ(BlueOf(half.Pixel(oddOutgoingX, 84)), 0) << direction;
        // The last frame shows the incoming panels in place without slant or shade.
        EXPECT_TRUE(All(accordion.Frame(9), 'B')) << direction;
    }
}

TEST(FoldingPieceTransitionsTest, AccordionPanelsSlantInAZigzag) {
    Transition accordion(TRANSITION_ACCORDION, 0, 0, 10);
    const CBitmap& frame = accordion.Frame(4);
    // Outgoing panel 0 spans x 112 to 130.7 with its upper-right corner lowered by 16.8 pixels: the
    // background shows above its right end and below its left end only at the very bottom.
    EXPECT_EQ(Shows(frame.Pixel(129, 10)), 'K');
    EXPECT_EQ(Shows(frame.Pixel(113, 10)), 'R');
    EXPECT_EQ(Shows(frame.Pixel(129, 167)), 'R');
    // Incoming panel 0 (0 to 18.7) still has half its slant: its right end starts 16.8 down.
    EXPECT_EQ(Shows(frame.Pixel(17, 10)), 'K');
    EXPECT_EQ(Shows(frame.Pixel(1, 10)), 'B');
}

TEST(FoldingPieceTransitionsTest, DoorOpensOverTheMovingIncomingPicture) {
    Transition door(TRANSITION_DOOR, 0, 0, 10);
    const CBitmap& first = door.Frame(0);
    // The inner edges have swung out by 11.2 pixels and dropped by 5.04.
    EXPECT_EQ(RowShows(first, 84, 98, 126), "RR?" + std::string(22, 'B') + "?RR");
    EXPECT_EQ(Shows(first.Pixel(99, 1)), 'B');  // above the dropped inner edge
    EXPECT_EQ(Shows(first.Pixel(0, 1)), 'R');   // the outer edges stay put
    EXPECT_EQ(Shows(first.Pixel(223, 1)), 'R');
    EXPECT_TRUE(All(door.Frame(9), 'B'));
}

TEST(FoldingPieceTransitionsTest, CloseDoorIsCompleteAtItsLastFrame) {
    for (const RenderMode mode : {RENDER_PRODUCTION, RENDER_SHOW_PREVIEW}) {
        Transition door(TRANSITION_DOOR, 1, 0, 10, 224, 168, mode);
        const CBitmap& first = door.Frame(0);
        // Two narrow slanted doors at the sides (11.2 pixels wide, raised 45.4 pixels at the
        // inner edge) over the outgoing picture.
        EXPECT_EQ(RowShows(first, 100, 0, 14), std::string(11, 'B') + "?RR");
        EXPECT_EQ(RowShows(first, 100, 210, 224), "RR?" + std::string(11, 'B'));
        EXPECT_EQ(Shows(first.Pixel(10, 20)), 'R');  // above the raised inner edge
        EXPECT_EQ(Shows(first.Pixel(0, 5)), 'B');
        EXPECT_EQ(RowShows(first, 100, 14, 210), std::string(196, 'R'));
        const CBitmap& last = door.Frame(9);
        EXPECT_TRUE(All(last, 'B')) << mode;
    }
}

TEST(FoldingPieceTransitionsTest, BlindsSlatsTurnInOrder) {
    // W = 224 with 8 slats of 28 pixels; T = 50.
    Transition blinds(TRANSITION_BLIND, 0, 8, 50);
    const int slat7 = 7 * 28;
    EXPECT_EQ(RowShows(blinds.Frame(16), 84, slat7, 224), std::string(28, 'R'));
    // Slat 7 starts at frame trunc(50 x 7 x 0.4 / 8) = 17: it narrows about its centre line.
    const std::string narrowing = RowShows(blinds.Frame(17), 84, slat7, 224);
    EXPECT_EQ(narrowing.substr(2, 24), std::string(24, 'R'));
    EXPECT_NE(narrowing.front(), 'R');
    EXPECT_NE(narrowing.back(), 'R');
    // Half way (frame 32) it is edge-on; then it widens showing the incoming picture.
    const std::string widening = RowShows(blinds.Frame(40), 84, slat7, 224);
    EXPECT_EQ(widening.substr(8, 12), std::string(12, 'B'));
    EXPECT_EQ(widening.front(), 'K');
    EXPECT_NE(RowShows(blinds.Frame(45), 84, slat7, 224), std::string(28, 'B'));
    EXPECT_EQ(RowShows(blinds.Frame(46), 84, slat7, 224), std::string(28, 'B'));  // the last widening step
    EXPECT_EQ(RowShows(blinds.Frame(47), 84, slat7, 224), std::string(28, 'B'));
    // Slat 0 turned first: done by frame 30, and every slat is done at the last frame.
    EXPECT_EQ(RowShows(blinds.Frame(30), 84, 0, 28), std::string(28, 'B'));
    EXPECT_TRUE(All(blinds.Frame(49), 'B'));
}

TEST(FoldingPieceTransitionsTest, BlindsRightToLeftStartsWithTheRightmostSlat) {
    Transition blinds(TRANSITION_BLIND, 1, 8, 50);
    // Slat 7 starts at trunc(0.4 x 50 / 8) = 2, slat 0 at 0.4 x 50 = 20.
    EXPECT_EQ(RowShows(blinds.Frame(1), 84, 196, 224), std::string(28, 'R'));
    EXPECT_NE(RowShows(blinds.Frame(2), 84, 196, 224), std::string(28, 'R'));
    EXPECT_EQ(RowShows(blinds.Frame(19), 84, 0, 28), std::string(28, 'R'));
    EXPECT_NE(RowShows(blinds.Frame(20), 84, 0, 28), std::string(28, 'R'));
    EXPECT_TRUE(All(blinds.Frame(49), 'B'));
}

TEST(FoldingPieceTransitionsTest, BlindsSlatStaysNarrowerWhenWideningTakesOneStepFewer) {
    // T = 25: slat 0 narrows for 8 frames (k < 7.5) and widens for 7 (k < 15) by 28 / 7.5 pixels
    // a step, so from frame 15 on it stands in (1.87, 0, 24.27, H) with the background beside it.
    Transition blinds(TRANSITION_BLIND, 0, 8, 25);
    for (const int k : {15, 24}) {
        const std::string turned = RowShows(blinds.Frame(k), 84, 0, 28);
        EXPECT_EQ(turned.front(), 'K') << k;
        EXPECT_EQ(turned.substr(2, 24), std::string(24, 'B')) << k;
        EXPECT_EQ(turned.back(), 'K') << k;
    }
}

TEST(FoldingPieceTransitionsTest, PolygonFlyInIsCompleteAtItsLastFrame) {
    for (int sides = 3; sides <= 9; ++sides) {
        Transition polygon(TRANSITION_POLYGON, sides, 0, 20);
        // The pieces start just outside the frame: almost all of the first frame is outgoing.
        EXPECT_GT(Count(polygon.Frame(0), 'R'), 224 * 168 * 8 / 10) << sides;
        EXPECT_GT(Count(polygon.Frame(10), 'B'), 0) << sides;
        EXPECT_TRUE(All(polygon.Frame(19), 'B')) << sides;
    }
}

TEST(FoldingPieceTransitionsTest, PolygonFlyOutMovesPiecesAlongTheirMiddles) {
    // Four pieces, the lower-right, lower-left, upper-left and upper-right halves, fly toward 45,
    // 135, 225 and 315 degrees by R / T = 14 pixels a frame; after 5 frames each is 49.5 pixels
    // along both axes from its place.
    Transition polygon(TRANSITION_POLYGON, 4, 1, 10);
    const CBitmap& frame = polygon.Frame(4);
    const int cx = 112, cy = 84;
    for (const auto& [dx, dy] : {std::pair{60, 60}, std::pair{-60, 60}, std::pair{-60, -60}, std::pair{60, -60}})
        EXPECT_EQ(Shows(frame.Pixel(cx + dx, cy + dy)), 'R') << dx << " " << dy;
    // The gap they open around the centre shows the incoming picture.
    for (const auto& [dx, dy] : {std::pair{0, 0}, std::pair{40, 0}, std::pair{0, -40}, std::pair{-40, 0}})
        EXPECT_EQ(Shows(frame.Pixel(cx + dx, cy + dy)), 'B') << dx << " " << dy;
    // At the last frame the pieces have left the frame.
    EXPECT_TRUE(All(polygon.Frame(9), 'B'));
}

// The four transitions inside a produced show: each ends on the incoming picture.
using FoldingPieceShowTest = ShowFixture;

TEST_F(FoldingPieceShowTest, EveryVariantEndsOnTheIncomingPicture) {
    struct Case {
        int type, param0, param1;
    };
    const Case cases[] = {
        {TRANSITION_ACCORDION, 0, 0}, {TRANSITION_ACCORDION, 1, 0}, {TRANSITION_DOOR, 0, 0},
        {TRANSITION_DOOR, 1, 0},      {TRANSITION_BLIND, 0, 4},     {TRANSITION_BLIND, 1, 10},
        {TRANSITION_POLYGON, 3, 0},   {TRANSITION_POLYGON, 9, 1},
    };
    const int fps = 10;
    for (const Case& c : cases) {
        show.pictures.clear();
        frames.clear();
        Add(Qt::red, TRANSITION_ALPHA);
        Add(Qt::blue, c.type, c.param0, c.param1);
        ASSERT_EQ(Produce(fps), 0);
        ASSERT_EQ(int(frames.size()), 3 * fps);
        EXPECT_FALSE(Uniform(fps, kBlueY)) << c.type << " " << c.param0;
        EXPECT_TRUE(Uniform(2 * fps - 1, kBlueY)) << c.type << " " << c.param0;
    }
}
