/*
 * Tests CRemainingTimeDisplay with a fake clock counting whole seconds. It covers how Reset treats
 * short estimates and how a position between 30 and 85 percent of 65535 replaces the estimate. It
 * also checks how Hms splits seconds into days and a clock text, and that the ticker thread
 * reports time and visibility until Stop.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "produce/CRemainingTimeDisplay.h"

namespace {

struct FakeClock {
    std::atomic<std::int64_t> now{1000};
    CRemainingTimeDisplay::Clock Get() {
        return [this] { return now.load(); };
    }
};

}  // namespace

TEST(RemainingTimeDisplay, ShortEstimatesStartAtTwentySeconds) {
    CRemainingTimeDisplay display;
    // Estimates under 60 seconds become 20, and estimates of 60 or more are kept.
    for (auto [given, kept] : {std::pair{45, 20}, {59, 20}, {60, 60}, {150, 150}}) {
        display.Reset(given);
        EXPECT_EQ(display.Estimate(), kept) << given;
    }
}

TEST(RemainingTimeDisplay, ReestimatesBetweenThirtyAndEightyFivePercent) {
    struct Case {
        int position, elapsed, estimateAfter;
    };
    // The new estimate is elapsed time over the fraction done: 40 s at half way gives 80, and 30 s
    // at 19661 gives 99. 19660 and 55705 fall just outside the range and keep 150, as does 74 s at
    // half way, which would give 148.
    for (const Case c : {Case{32767, 40, 80}, Case{32767, 74, 150}, Case{19660, 10, 150}, Case{55705, 10, 150},
                         Case{19661, 30, 99}}) {
        FakeClock clock;
        CRemainingTimeDisplay display({}, {}, clock.Get());
        display.Reset(150);
        display.Start();
        display.Stop();  // the start time is kept; ticks below are driven by hand
        clock.now += c.elapsed;
        display.SetPosition(c.position);
        display.Tick();
        EXPECT_EQ(display.Remaining(), 150 - c.elapsed) << c.position;  // the new estimate shows from the next tick
        EXPECT_EQ(display.Estimate(), c.estimateAfter) << c.position << " after " << c.elapsed;
    }
}

TEST(RemainingTimeDisplay, ShowsDaysApartAndNeverANegativeTime) {
    int days = -1;
    // 90061 s is one day plus 3661 s, so days becomes 1 and the text shows only the rest.
    EXPECT_EQ(CRemainingTimeDisplay::Hms(90061, days), "01:01:01");
    EXPECT_EQ(days, 1);
    EXPECT_EQ(CRemainingTimeDisplay::Hms(4000, days), "01:06:40");
    EXPECT_EQ(days, 0);
    EXPECT_EQ(CRemainingTimeDisplay::Hms(-7, days), "00:00:00");
}

TEST(RemainingTimeDisplay, TheTickerShowsTheTimeUntilStopped) {
    FakeClock clock;
    std::atomic<int> shown{0};
    std::string last;
    std::vector<bool> visibility;
    CRemainingTimeDisplay display([&](int, const std::string& hms) { last = hms, ++shown; },
                                  [&](bool visible) { visibility.push_back(visible); }, clock.Get());
    display.Reset(125);
    display.Start();
    clock.now += 5;
    // Waits up to two seconds for at least two displays from the ticker thread.
    for (int wait = 0; wait < 100 && shown < 2; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    display.Stop();
    EXPECT_GE(shown.load(), 2);
    // After 5 of 125 seconds the display shows two minutes left.
    EXPECT_EQ(last, "00:02:00");
    EXPECT_FALSE(display.Running());
    EXPECT_EQ(visibility, (std::vector<bool>{true, false}));
    const int after = shown.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_EQ(shown.load(), after);
}
