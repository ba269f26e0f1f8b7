/*
 * Drives CPreviewPlayer with windows and music that only record what happens. Each painted frame,
 * each music call and each of the show's two callbacks writes an entry to one shared Journal,
 * under its mutex, from whatever thread makes the call. Tests wait on the journal for given
 * entries, then check their order and counts and the stored frames. Covered are a picture preview
 * started during a show, a show that ends by itself while a stop waits, a stop during the show's
 * opening wait, the random effect choice, starts and stops refused while a stop is under way, and
 * a thousand random starts and stops.
 */
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "model/TransitionType.h"
#include "render/CFrameSink.h"
#include "render/CPreviewMusic.h"
#include "render/CPreviewPlayer.h"
#include "ShowFixture.h"
#include "support/ScriptedRandom.h"

using namespace std::chrono_literals;
using Strings = std::vector<std::string>;

namespace {

// What the preview threads and the player did, in the order it happened, from any thread.
class Journal {
public:
    // The lock is released before notify_all, so woken waiters do not wake only to block on the
    // mutex again.
    void Add(const std::string& entry) {
        {
            const std::lock_guard lock(mutex);
            entries.push_back(entry);
        }
        changed.notify_all();
    }
    // Waits until `entry` has been written `times` times.
    void WaitFor(const std::string& entry, int times = 1) {
        std::unique_lock lock(mutex);
        // The predicate is checked again after each wakeup, so spurious wakeups and entries
        // written before the wait began are both handled. There is no timeout: the call blocks
        // until the count is reached.
        changed.wait(lock, [&] { return std::count(entries.begin(), entries.end(), entry) >= times; });
    }
    // Returns a copy, so callers can read it while other threads keep writing.
    Strings Entries() {
        const std::lock_guard lock(mutex);
        return entries;
    }
    int Count(const std::string& entry) {
        const std::lock_guard lock(mutex);
        return int(std::count(entries.begin(), entries.end(), entry));
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    Strings entries;
};

// A preview window that keeps every frame and writes "<name> frame" for each.
class RecordingWindow : public CFrameSink {
public:
    RecordingWindow(Journal& log, std::string windowName) : journal(log), name(std::move(windowName)) {}

    // The stored frame is a deep copy of the canvas image, independent of later drawing on the
    // canvas.
    void PaintFrame(const CBitmap& canvas) override {
        QImage frame = canvas.Image().copy();
        const int index = Push(std::move(frame));
        // The hook runs after the frame is stored and before it is journaled. A hook that blocks
        // here therefore holds the preview thread in the middle of a paint.
        if (onPaint)
            onPaint(index);
        journal.Add(name + " frame");
    }
    std::vector<QImage> Frames() {
        const std::lock_guard lock(mutex);
        return frames;
    }
    // Runs on the preview thread with the index of the frame being painted.
    std::function<void(int index)> onPaint;

private:
    // The index is taken under the same lock as the push, so it stays the frame's position even
    // when Frames is read at the same time.
    int Push(QImage frame) {
        const std::lock_guard lock(mutex);
        frames.push_back(std::move(frame));
        return int(frames.size()) - 1;
    }

    Journal& journal;
    std::string name;
    std::mutex mutex;
    std::vector<QImage> frames;
};

// The sound card must stay silent: music is only recorded.
class RecordingMusic : public CPreviewMusic {
public:
    explicit RecordingMusic(Journal& log) : journal(log) {}
    void StopMusic() override { journal.Add("music stop"); }
    void PlayMusic() override { journal.Add("music play"); }

private:
    Journal& journal;
};

bool AllPixels(const QImage& frame, QRgb colour) {
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            if (frame.pixel(x, y) != colour)
                return false;
    return true;
}

// A missing entry gives entries.size(), so it compares as later than any entry that is present.
std::ptrdiff_t IndexOf(const Strings& entries, const std::string& entry) {
    return std::find(entries.begin(), entries.end(), entry) - entries.begin();
}

class PreviewPlayerTest : public ShowFixture {
protected:
    // The music is set before any preview starts, so every music call is journaled.
    PreviewPlayerTest() { player.SetMusic(&music); }

    CShowPreviewJob ShowJob(std::shared_ptr<CFrameSink> window) {
        CShowPreviewJob preview;
        preview.slideshow = &show;
        preview.window = std::move(window);
        // notifyWindow writes "1142" and mainWindow writes "1157". The tests tell how a show ended
        // from the counts and order of these two entries.
        preview.notifyWindow = [this] { journal.Add("1142"); };
        preview.mainWindow = [this] { journal.Add("1157"); };
        return preview;
    }

    CPicturePreviewJob PictureJob(std::shared_ptr<CFrameSink> window, const QImage& image, int effect,
                                  int transitionSeconds = 0, int displaySeconds = 1) {
        CPicturePreviewJob preview;
        // The counter gives each job a PNG file of its own in the fixture folder, so jobs never
        // overwrite one another's picture.
        preview.picturePath = folder / ("single" + std::to_string(++pictures) + ".png");
        image.save(QString::fromStdString(preview.picturePath));
        preview.effectId = effect;
        preview.transition = TransitionTypeOf(TRANSITION_ALPHA).make(false);
        preview.transitionSeconds = transitionSeconds;
        preview.displaySeconds = displaySeconds;
        preview.window = std::move(window);
        return preview;
    }

    Journal journal;
    RecordingMusic music{journal};
    CPreviewPlayer player;
    int pictures = 0;
};

}  // namespace

TEST_F(PreviewPlayerTest, PicturePreviewStartedDuringAShowStopsItFirstAndTheShowEndsOnItsStillFirstPicture) {
    Add(Qt::red, TRANSITION_ALPHA);
    Add(Qt::blue, TRANSITION_ALPHA);
    auto showWindow = std::make_shared<RecordingWindow>(journal, "show");
    auto pictureWindow = std::make_shared<RecordingWindow>(journal, "picture");

    ASSERT_EQ(player.StartShowPreview(ShowJob(showWindow)), 0);
    EXPECT_TRUE(player.IsPreviewRunning());
    journal.WaitFor("show frame", 3);  // inside the fade-in from white
    ASSERT_EQ(player.StartPicturePreview(PictureJob(pictureWindow, Plain(Qt::green), EFFECT_NONE)), 0);
    EXPECT_TRUE(player.IsPreviewRunning());
    journal.WaitFor("picture frame");
    player.StopPreview();
    EXPECT_FALSE(player.IsPreviewRunning());
    EXPECT_FALSE(player.IsPreviewStopping());

    const Strings entries = journal.Entries();
    // Starting the show journals a music stop and then a music play, before anything else.
    EXPECT_EQ(entries[0], "music stop");
    EXPECT_EQ(entries[1], "music play");
    // The show acknowledged its stop before the picture preview painted anything.
    EXPECT_EQ(journal.Count("1157"), 1);
    EXPECT_EQ(journal.Count("1142"), 0);
    const auto firstPicture = IndexOf(entries, "picture frame");
    EXPECT_LT(IndexOf(entries, "1157"), firstPicture);
    // No show frame comes after the first picture frame: the show had stopped before the picture
    // preview painted.
    EXPECT_EQ(std::find(entries.begin() + firstPicture, entries.end(), "show frame"), entries.end());

    const std::vector<QImage> shown = showWindow->Frames();
    ASSERT_GE(shown.size(), 4u);
    // The second-last show frame is not all red but the last one is, so the stop ended the show on
    // its still first picture rather than on a fading frame.
    EXPECT_FALSE(AllPixels(shown[shown.size() - 2], qRgb(255, 0, 0)));  // still fading in
    EXPECT_TRUE(AllPixels(shown.back(), qRgb(255, 0, 0)));
    EXPECT_TRUE(AllPixels(pictureWindow->Frames().back(), qRgb(0, 255, 0)));
}

TEST_F(PreviewPlayerTest, ShowThatEndsByItselfWhileAStopWaitsIsAcknowledgedOnce) {
    Add(Qt::red, TRANSITION_ALPHA);
    auto window = std::make_shared<RecordingWindow>(journal, "show");
    std::atomic<bool> atLastPaint{false};
    // Frames 0 to 24 are the lead-in; 25 is the still picture after the last stop poll. The stop
    // request is made while the thread paints it, so the show ends without ever reading it.
    window->onPaint = [&](int index) {
        if (index != 25)
            return;
        atLastPaint = true;
        while (!player.IsPreviewStopping())
            std::this_thread::yield();
    };

    ASSERT_EQ(player.StartShowPreview(ShowJob(window)), 0);
    while (!atLastPaint)
        std::this_thread::sleep_for(1ms);
    player.StopPreview();
    EXPECT_FALSE(player.IsPreviewRunning());
    // Frames 0 to 25, and no frame after the one painted while the stop was waiting.
    EXPECT_EQ(window->Frames().size(), 26u);
    // Both callbacks fire once, with "1142" before "1157".
    EXPECT_EQ(journal.Count("1142"), 1);  // it played to its end
    EXPECT_EQ(journal.Count("1157"), 1);
    const Strings entries = journal.Entries();
    EXPECT_LT(IndexOf(entries, "1142"), IndexOf(entries, "1157"));

    // Nothing runs: a stop returns at once, and the next preview gets events of its own.
    player.StopPreview();
    EXPECT_FALSE(player.IsPreviewStopping());
    auto pictureWindow = std::make_shared<RecordingWindow>(journal, "picture");
    ASSERT_EQ(player.StartPicturePreview(PictureJob(pictureWindow, Plain(Qt::green), EFFECT_NONE)), 0);
    journal.WaitFor("picture frame");
    player.StopPreview();
    EXPECT_FALSE(player.IsPreviewRunning());
    // A picture preview adds no "1157", so the count stays at the show's single acknowledgement.
    EXPECT_EQ(journal.Count("1157"), 1);
}

TEST_F(PreviewPlayerTest, StopDuringTheWaitBeforeTheShowEndsItOnTheStillFirstPicture) {
    Add(Qt::red, TRANSITION_ALPHA);
    Add(Qt::blue, TRANSITION_ALPHA);
    auto window = std::make_shared<RecordingWindow>(journal, "show");
    ASSERT_EQ(player.StartShowPreview(ShowJob(window)), 0);
    player.StopPreview();
    // Only the still first picture was painted before the stop, followed by one "1157".
    ASSERT_EQ(window->Frames().size(), 1u);
    EXPECT_TRUE(AllPixels(window->Frames().back(), qRgb(255, 0, 0)));
    EXPECT_EQ(journal.Entries(), (Strings{"music stop", "music play", "show frame", "1157"}));
}

TEST_F(PreviewPlayerTest, RandomEffectPlaysTheEffectItsRandomNumberPicks) {
    const QImage picture = Halves(Qt::red, Qt::blue);
    const struct {
        int random;
        int effect;
    } cases[] = {{0, EFFECT_PAN_LEFT_TO_RIGHT}, {13107, EFFECT_ZOOM_CENTER_IN}, {32767, EFFECT_NONE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.random);
        // The frames of the effect itself, rendered without pacing.
        auto reference = std::make_shared<RecordingWindow>(journal, "reference");
        CPicturePreviewJob expected = PictureJob(reference, picture, c.effect);
        // The reference is rendered on this thread by RenderPicturePreview with a frame interval
        // of 0, painting straight into the reference window.
        CRenderContext context(RENDER_PICTURE_PREVIEW, 224, 168, expected);
        context.screenGraphics = reference.get();
        context.frameInterval = 0;
        RenderPicturePreview(context, 25);

        const std::string name = "random " + std::to_string(c.random);
        auto window = std::make_shared<RecordingWindow>(journal, name);
        {
            // The scripted random object stays alive until the preview has been stopped.
            const ScriptedRandom random({c.random});
            ASSERT_EQ(player.StartPicturePreview(PictureJob(window, picture, EFFECT_RANDOM)), 0);
            // Waits until the played preview has as many frames as the reference, 27.
            journal.WaitFor(name + " frame", 1 + 25 + 1);
            player.StopPreview();
        }
        const std::vector<QImage> played = window->Frames(), wanted = reference->Frames();
        ASSERT_EQ(played.size(), 1u + 25u + 1u);
        ASSERT_EQ(played.size(), wanted.size());
        // Frames equal one by one mean the random id played exactly c.effect.
        for (std::size_t i = 0; i < played.size(); ++i)
            EXPECT_TRUE(played[i] == wanted[i]) << "frame " << i;
    }
}

TEST_F(PreviewPlayerTest, StartsAndStopsMadeWhileAStopIsUnderWayAreRefused) {
    Add(Qt::red, TRANSITION_ALPHA);
    std::vector<int> refused;
    std::atomic<bool> pumped{false};
    // The events a stopper pumps while it waits: a page asking for previews meanwhile.
    CPreviewPlayer pumping([&] {
        // The flag makes the callback act only on its first call.
        if (pumped)
            return;
        auto window = std::make_shared<RecordingWindow>(journal, "late");
        // These calls run while a stop is under way. Each start must return 1, and the nested stop
        // must return while the first stop is still in progress.
        refused.push_back(pumping.StartShowPreview(ShowJob(window)));
        refused.push_back(pumping.StartPicturePreview(PictureJob(window, Plain(Qt::green), EFFECT_NONE)));
        pumping.StopPreview();
        EXPECT_TRUE(pumping.IsPreviewStopping());
        pumped = true;
    });
    pumping.SetMusic(&music);
    auto window = std::make_shared<RecordingWindow>(journal, "picture");
    // The preview cannot finish before the stopper has pumped its events once.
    window->onPaint = [&](int index) {
        // Frame 0 may be painted, but every later paint spins until the callback has run, so the
        // preview is still running while the stopper pumps.
        while (index > 0 && !pumped)
            std::this_thread::yield();
    };
    ASSERT_EQ(pumping.StartPicturePreview(PictureJob(window, Plain(Qt::blue), EFFECT_NONE, 2, 2)), 0);
    journal.WaitFor("picture frame");
    pumping.StopPreview();
    // Both starts were refused with 1.
    EXPECT_EQ(refused, (std::vector<int>{1, 1}));
    EXPECT_FALSE(pumping.IsPreviewRunning());
    EXPECT_EQ(journal.Count("late frame"), 0);
    // No window was shown for the refused show, and no music played, because picture previews
    // never start music.
    EXPECT_EQ(journal.Count("music play"), 0);
}

// Starts and stops at random moments, picture and slideshow previews mixed: every show preview
// that was started acknowledges with exactly one 1157, and the player ends idle. Run under the
// tsan preset for races.
TEST_F(PreviewPlayerTest, ThousandStartsAndStopsAtRandomMoments) {
    Add(Qt::red, TRANSITION_ALPHA);
    Add(Qt::blue, TRANSITION_WIPE, 0, 1, 1, 1);
    Add(Qt::green, TRANSITION_ALPHA, 0, 0, 1, 1);
    const QImage picture = Halves(Qt::red, Qt::blue);
    // The template job has no window. Each start copies it and sets the counting window.
    const CPicturePreviewJob pictureJob = PictureJob(nullptr, picture, EFFECT_RANDOM, 1, 1);
    std::atomic<int> painted{0};
    class CountingWindow : public CFrameSink {
    public:
        explicit CountingWindow(std::atomic<int>& counter) : count(counter) {}
        // An atomic count, since frames are painted on preview threads while the test thread reads
        // the total.
        void PaintFrame(const CBitmap&) override { ++count; }
        std::atomic<int>& count;
    };
    auto counting = std::make_shared<CountingWindow>(painted);

    std::mt19937 random(12);
    int showStarts = 0;
    for (int cycle = 0; cycle < 1000; ++cycle) {
        // 0 to 4 starts a picture preview, 5 to 7 a show, and 8 to 9 stops, so about 50, 30 and 20
        // % of the cycles.
        const int action = int(random() % 10);
        if (action < 5) {
            CPicturePreviewJob preview = pictureJob;
            preview.window = counting;
            preview.tvSystem = int(random() % 2);
            ASSERT_EQ(player.StartPicturePreview(preview), 0);
        } else if (action < 8) {
            ASSERT_EQ(player.StartShowPreview(ShowJob(counting)), 0);
            ++showStarts;
        } else {
            player.StopPreview();
            // Once StopPreview returns, the player is no longer stopping.
            ASSERT_FALSE(player.IsPreviewStopping());
        }
        // Now and then long enough for a show to get past its second's wait.
        const auto pause = random() % 200 == 0 ? 1000ms + std::chrono::milliseconds(random() % 150)
                                               : std::chrono::milliseconds(random() % 25);
        std::this_thread::sleep_for(pause);
    }
    player.StopPreview();
    EXPECT_FALSE(player.IsPreviewRunning());
    EXPECT_FALSE(player.IsPreviewStopping());
    journal.WaitFor("1157", showStarts);  // a show that ended by itself may still be posting it
    EXPECT_EQ(journal.Count("1157"), showStarts);
    // Each show start plays the music once, and picture previews never do.
    EXPECT_EQ(journal.Count("music play"), showStarts);
    EXPECT_GT(painted.load(), 0);
}
