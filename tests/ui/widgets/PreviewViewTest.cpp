#include <QTest>

#include <thread>

#include "UiFixture.h"
#include "gfx/CBitmap.h"
#include "model/ImageEffect.h"
#include "model/TransitionType.h"
#include "render/CFrameSink.h"
#include "render/CPreviewPlayer.h"
#include "ui/widgets/Notifications.h"
#include "ui/widgets/PreviewView.h"

namespace {

constexpr QRgb kBlack = 0xFF000000u;

// A preview frame of the 4:3 area in one colour; with a margin, the top and bottom 20 rows stay
// transparent, as the picture preview's first still leaves them.
CBitmap Frame(QRgb colour, bool margin = false) {
    CBitmap frame(224, 168, CBitmap::ARGB32);
    frame.Fill(colour);
    if (margin)
        for (int y = 0; y < 168; ++y)
            if (y < 20 || y >= 148)
                std::fill(frame.Row(y), frame.Row(y) + 224, 0u);
    return frame;
}

class PreviewViewTest : public UiFixture {
protected:
    PreviewView view;
};

}  // namespace

TEST_F(PreviewViewTest, NewestFrameWinsAndASlowUserInterfaceDropsTheOthers) {
    EXPECT_EQ(view.size(), QSize(224, 168));
    EXPECT_EQ(view.Screen().pixel(100, 80), kBlack);

    // The renderer paints 30 frames while the user-interface thread is busy: none waits for it.
    std::thread renderer([sink = view.FrameSink()] {
        for (int i = 0; i < 30; ++i)
            sink->PaintFrame(Frame(qRgb(i, 100, 200)));
    });
    renderer.join();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.FramesShown() > 0; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(view.FramesShown(), 1);
    EXPECT_EQ(view.Screen().pixel(100, 80), qRgb(29, 100, 200));

    // Transparent pixels let what the area showed through, like a window's device context.
    view.FrameSink()->PaintFrame(Frame(qRgb(255, 0, 0), true));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.FramesShown() == 2; }));
    EXPECT_EQ(view.Screen().pixel(100, 5), qRgb(29, 100, 200));
    EXPECT_EQ(view.Screen().pixel(100, 80), qRgb(255, 0, 0));

    // A frame that had not arrived when the area was reset is not shown.
    view.FrameSink()->PaintFrame(Frame(qRgb(0, 255, 0)));
    view.SetAspect(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(view.size(), QSize(224, 126));
    EXPECT_EQ(view.Screen().size(), QSize(224, 126));
    EXPECT_EQ(view.Screen().pixel(100, 60), kBlack);
    EXPECT_EQ(view.FramesShown(), 2);
}

TEST_F(PreviewViewTest, ShowsAPictureFittedOnBlackAndStaysBlackForOneItCannotRead) {
    view.ShowPicture(WritePicture(home, "wide.png", 200, 100, Qt::blue));
    const QImage& screen = view.Screen();
    EXPECT_EQ(screen.pixel(112, 84), qRgb(0, 0, 255));
    EXPECT_EQ(screen.pixel(112, 10), kBlack);  // 224 x 112, centred: 28 rows above and below
    EXPECT_EQ(screen.pixel(112, 30), qRgb(0, 0, 255));
    EXPECT_EQ(screen.pixel(112, 160), kBlack);

    view.ShowPicture(home / "missing.jpg");
    EXPECT_EQ(view.Screen().pixel(112, 84), kBlack);
}

TEST_F(PreviewViewTest, PicturePreviewPlaysIntoTheArea) {
    view.FrameSink()->PaintFrame(Frame(qRgb(0, 255, 0)));  // what the area showed before
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.FramesShown() == 1; }));

    CPreviewPlayer player;
    CPicturePreviewJob job;
    job.picturePath = WritePicture(home, "wide.png", 200, 100, Qt::blue);
    job.effectId = EFFECT_NONE;
    job.transition = TransitionTypeOf(TRANSITION_ALPHA).make(false);
    job.displaySeconds = 1;
    job.window = view.FrameSink();
    ASSERT_EQ(player.StartPicturePreview(job), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !player.IsPreviewRunning(); }, 10000));
    player.StopPreview();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.Screen().pixel(112, 10) == kBlack; }));
    EXPECT_GT(view.FramesShown(), 2);
    // The display frames put the background in the margins; the still lands over them.
    EXPECT_EQ(view.Screen().pixel(112, 84), qRgb(0, 0, 255));
}

TEST_F(PreviewViewTest, StoppedShowPreviewHasPaintedItsStillAndPostedItsEndWhenTheStopReturns) {
    project.AddSlideshow("show");
    CSlideshowEditor editor(project, project.Slideshow(0));
    editor.AddPicture(WritePicture(home, "red.png", 64, 48, Qt::red), project.setting);
    editor.AddPicture(WritePicture(home, "blue.png", 64, 48, Qt::blue), project.setting);
    Notifications notifications;
    int ended = 0;
    QObject::connect(&notifications, &Notifications::showPreviewEnded, &notifications, [&] { ++ended; },
                     Qt::QueuedConnection);

    CPreviewPlayer player;
    CShowPreviewJob job;
    job.slideshow = &project.Slideshow(0);
    job.window = view.FrameSink();
    job.mainWindow = [&] { emit notifications.showPreviewEnded(); };
    ASSERT_EQ(player.StartShowPreview(job), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.FramesShown() >= 3; }, 10000));
    player.StopPreview();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(view.Screen().pixel(112, 84), qRgb(255, 0, 0));  // the still first picture
}
