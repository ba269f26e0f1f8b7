#include <chrono>
#include <thread>
#include <vector>

#include "platform/AutoResetEvent.h"
#include "render/CPicturePrefetch.h"
#include "render/CFrameSink.h"
#include "render/I420.h"
#include "render/RenderShow.h"
#include "ShowFixture.h"

namespace {

class RecordingSink : public CFrameSink {
public:
    void PaintFrame(const CBitmap& canvas) override { paints.push_back(canvas.Image().copy()); }
    std::vector<QImage> paints;
};

// Records when each frame is painted; one paint can take longer than the frame interval.
class TimingSink : public CFrameSink {
public:
    using Clock = std::chrono::steady_clock;

    void PaintFrame(const CBitmap&) override {
        paints.push_back(Clock::now());
        if (int(paints.size()) - 1 == slowPaint)
            std::this_thread::sleep_for(slowFor);
        ends.push_back(Clock::now());
    }

    int slowPaint = -1;
    std::chrono::milliseconds slowFor{0};
    std::vector<Clock::time_point> paints, ends;
};

}  // namespace

using ShowTest = ShowFixture;

TEST_F(ShowTest, OnePictureFadesInFromWhiteInExactlyOneSecond) {
    Add(Qt::red, TRANSITION_ALPHA);
    ASSERT_EQ(Produce(5), 0);
    ASSERT_EQ(frames.size(), 5u);
    // Red at alpha 1/5 over white: R 255, G and B 204.
    EXPECT_TRUE(Uniform(0, ((66 * 255 + 129 * 204 + 25 * 204) >> 8) + 16));
    EXPECT_TRUE(Uniform(4, kRedY));
    EXPECT_EQ(progressCalls.size(), 5u);
    EXPECT_EQ(progressCalls.back(), 3276);  // 5 x 655.35
}

TEST_F(ShowTest, SegmentsFollowTheLeadInWithTheirFrameCounts) {
    Add(Qt::red, TRANSITION_ALPHA);
    Add(Qt::blue, TRANSITION_ALPHA, 0, 0, 2, 3);
    Add(Qt::green, TRANSITION_ALPHA, 0, 0, 0, 1);  // no transition: a hard cut
    ASSERT_EQ(Produce(4), 0);
    ASSERT_EQ(frames.size(), 4u + 20u + 4u);
    EXPECT_FALSE(Uniform(4, kBlueY));  // the cross-fade starts
    EXPECT_TRUE(Uniform(11, kBlueY));  // its last frame shows the incoming picture opaque
    EXPECT_TRUE(Uniform(23, kBlueY));
    EXPECT_TRUE(Uniform(24, kGreenY));  // the cut
}

TEST_F(ShowTest, PictureWithoutARenderableTransitionIsCutIn) {
    Add(Qt::red, TRANSITION_ALPHA);
    Add(Qt::blue, TRANSITION_RANDOM);
    Add(Qt::green, -1);
    ASSERT_EQ(Produce(2), 0);
    ASSERT_EQ(frames.size(), 2u + 4u + 4u);
    EXPECT_TRUE(Uniform(2, kBlueY));
    EXPECT_TRUE(Uniform(6, kGreenY));
}

TEST_F(ShowTest, StopDuringATransitionEndsAfterTheCurrentFrame) {
    Add(Qt::red, TRANSITION_ALPHA);
    Add(Qt::blue, TRANSITION_WIPE, 0, 1, 2, 2);
    AutoResetEvent stop;
    auto context = Production();
    context->stopEvent = &stop;
    onFrame = [&](int frame) {
        if (frame == 6)
            stop.Set();
        return 0;
    };
    EXPECT_EQ(RenderSlideshow(*context, 4), 2);
    EXPECT_EQ(frames.size(), 7u);
    EXPECT_EQ(progressCalls.size(), 7u);
    // The canvas keeps the last delivered frame, half way through the wipe.
    std::vector<std::uint8_t> canvas(I420Size(W, H));
    ConvertToI420(context->canvas, canvas.data());
    EXPECT_EQ(canvas, frames.back());
    EXPECT_NE(canvas, frames[5]);
}

TEST_F(ShowTest, EncoderErrorIsReturnedWithoutProgressForThatFrame) {
    Add(Qt::red, TRANSITION_ALPHA);
    Add(Qt::blue, TRANSITION_ALPHA);
    onFrame = [](int frame) { return frame == 4 ? 7 : 0; };  // the first frame of the segment
    EXPECT_EQ(Produce(4), 7);
    EXPECT_EQ(frames.size(), 5u);
    EXPECT_EQ(progressCalls.size(), 4u);
}

TEST_F(ShowTest, SlideshowPreviewPaintsEveryFrameAndTheLeadOutAlsoAfterAStop) {
    Add(Qt::red, TRANSITION_ALPHA);
    Add(Qt::blue, TRANSITION_ALPHA);
    for (const bool stopAtOnce : {false, true}) {
        RecordingSink sink;
        AutoResetEvent stop;
        CRenderContext context(RENDER_SHOW_PREVIEW, W, H, job);
        context.screenGraphics = &sink;
        context.frameInterval = 0;
        context.stopEvent = &stop;
        if (stopAtOnce)
            stop.Set();
        EXPECT_EQ(RenderSlideshow(context, 3), stopAtOnce ? 2 : 0);
        ASSERT_EQ(sink.paints.size(), stopAtOnce ? 2u : 3u + 6u + 1u);
        // The lead-out shows picture 0 over the last frame.
        EXPECT_EQ(sink.paints.back().pixel(W / 2, H / 2), 0xFFFF0000u);
    }
}

TEST_F(ShowTest, SlideshowPreviewPaintsTheSameFramesWithTheNextPicturePreparedAhead) {
    Add(Halves(Qt::red, Qt::blue), TRANSITION_ALPHA, 0, 0, 1, 1, EFFECT_PAN_LEFT_TO_RIGHT);
    Add(Halves(Qt::green, Qt::red), TRANSITION_WIPE, 0, 1, 1, 1, EFFECT_ZOOM_CENTER_IN);
    Add(Halves(Qt::blue, Qt::green), TRANSITION_ALPHA, 0, 0, 0, 2, EFFECT_ZOOM_IN_ROTATE);
    Add(Halves(Qt::red, Qt::green), TRANSITION_ALPHA, 0, 0, 1, 1, EFFECT_PAN_DOWN_TO_UP);
    std::vector<QImage> played[2];
    for (const bool ahead : {false, true}) {
        RecordingSink sink;
        CPicturePrefetch prefetch(job, W, H, 3);
        CRenderContext context(RENDER_SHOW_PREVIEW, W, H, job);
        context.screenGraphics = &sink;
        context.frameInterval = 0;
        context.prefetch = ahead ? &prefetch : nullptr;
        ASSERT_EQ(RenderSlideshow(context, 3), 0);
        played[ahead] = std::move(sink.paints);
    }
    ASSERT_EQ(played[0].size(), 3u + 6u + 6u + 6u + 1u);
    EXPECT_TRUE(played[0] == played[1]);
}

TEST_F(ShowTest, PreviewPacesFramesToTheIntervalAndPaintsALateFrameAtOnce) {
    using namespace std::chrono_literals;
    Add(Qt::red, TRANSITION_ALPHA);
    {
        TimingSink sink;
        CRenderContext context(RENDER_SHOW_PREVIEW, W, H, job);
        context.screenGraphics = &sink;
        context.frameInterval = 20;
        ASSERT_EQ(RenderSlideshow(context, 5), 0);
        ASSERT_EQ(sink.paints.size(), 5u + 1u);  // the lead-in, then the lead-out unpaced
        for (std::size_t k = 1; k < 5; ++k)
            EXPECT_GE(sink.paints[k] - sink.paints[k - 1], 19ms) << k;
    }
    {
        // The second frame takes one and a half intervals to paint: the third follows at once
        // instead of another interval later, and the pacing goes on from there. The intervals are
        // long so that "at once" leaves ample room for a busy machine.
        TimingSink sink;
        sink.slowPaint = 1;
        sink.slowFor = 150ms;
        CRenderContext context(RENDER_SHOW_PREVIEW, W, H, job);
        context.screenGraphics = &sink;
        context.frameInterval = 100;
        ASSERT_EQ(RenderSlideshow(context, 4), 0);
        ASSERT_EQ(sink.paints.size(), 4u + 1u);
        EXPECT_GE(sink.paints[1] - sink.paints[0], 99ms);
        EXPECT_LT(sink.paints[2] - sink.ends[1], 90ms);  // a full interval would be 100 ms
        EXPECT_GE(sink.paints[3] - sink.paints[2], 99ms);
    }
}

TEST_F(ShowTest, PicturePreviewStartsAndEndsWithTheStillPicture) {
    CPictureRenderJob single;
    QImage wide(2 * W, H, QImage::Format_RGB888);  // fitted with a margin above and below
    wide.fill(Qt::blue);
    single.picturePath = folder / "wide.png";
    wide.save(QString::fromStdString(single.picturePath));
    single.effectId = EFFECT_NONE;
    single.transition = TransitionTypeOf(TRANSITION_ALPHA).make(false);
    single.transitionSeconds = 1;
    single.displaySeconds = 1;
    RecordingSink sink;
    CRenderContext context(RENDER_PICTURE_PREVIEW, W, H, single);
    context.screenGraphics = &sink;
    context.frameInterval = 0;
    EXPECT_EQ(RenderPicturePreview(context, 2), 0);
    ASSERT_EQ(sink.paints.size(), 1u + 4u + 1u);
    EXPECT_EQ(qAlpha(sink.paints.front().pixel(0, 0)), 0);  // the window shows through the margin
    EXPECT_EQ(sink.paints.front().pixel(W / 2, H / 2), 0xFF0000FFu);
    EXPECT_EQ(sink.paints[4].pixel(0, 0), 0xFF000000u);  // the display frame: background margin

    single.transition = TransitionTypeOf(TRANSITION_RANDOM).make(false);  // not renderable
    sink.paints.clear();
    EXPECT_EQ(RenderPicturePreview(context, 2), 0);
    EXPECT_EQ(sink.paints.size(), 2u);
}
