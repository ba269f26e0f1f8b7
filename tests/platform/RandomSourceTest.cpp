/*
 * Tests that seeding RandomSource repeats its sequence and that values lie from 0 to kMax. Values
 * queued by a ScriptedRandom come out before the generator resumes.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/RandomSource.h"
#include "support/ScriptedRandom.h"

TEST(RandomSource, SeededSequencesRepeatAndStayInRange) {
    auto draw = [] {
        std::vector<int> values;
        for (int i = 0; i < 1000; ++i)
            values.push_back(RandomSource::Next());
        return values;
    };
    RandomSource::Seed(7);
    const auto first = draw();
    RandomSource::Seed(7);
    EXPECT_EQ(draw(), first);
    const std::set<int> distinct(first.begin(), first.end());
    EXPECT_GT(distinct.size(), 900u);
    EXPECT_GE(*distinct.begin(), 0);
    EXPECT_LE(*distinct.rbegin(), RandomSource::kMax);
}

TEST(RandomSource, ScriptedValuesComeFirstThenTheGenerator) {
    RandomSource::Seed(3);
    const int unscripted = RandomSource::Next();
    RandomSource::Seed(3);
    {
        ScriptedRandom script({5, 32767});
        EXPECT_EQ(RandomSource::Next(), 5);
        EXPECT_EQ(RandomSource::Next(), 32767);
        // The scripted values did not advance the generator, so the first real draw equals the one
        // taken right after Seed(3).
        EXPECT_EQ(RandomSource::Next(), unscripted);
    }
}
