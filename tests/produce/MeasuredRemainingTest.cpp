#include <gtest/gtest.h>

#include "produce/MeasuredRemaining.h"

TEST(MeasuredRemaining, FallsWithTheMeasuredRateAndEndsAtZero) {
    MeasuredRemaining remaining;
    EXPECT_EQ(remaining.Seconds(), std::nullopt);
    remaining.Update(0, 7.0);  // the first report, after the soundtrack was made
    EXPECT_EQ(remaining.Seconds(), std::nullopt);

    // 100 s of encoding at a steady rate, with uneven reports: each estimate is the truth.
    std::optional<int> last;
    for (const double at : {1.0, 2.5, 10.0, 30.0, 31.0, 64.0, 99.0, 100.0}) {
        remaining.Update(static_cast<int>(65535 * at / 100), 7.0 + at);
        ASSERT_TRUE(remaining.Seconds()) << at;
        EXPECT_NEAR(*remaining.Seconds(), 100 - at, 1.0) << at;
        if (last) {
            EXPECT_LE(*remaining.Seconds(), *last) << at;
        }
        last = remaining.Seconds();
    }
    EXPECT_EQ(remaining.Seconds(), 0);
}
