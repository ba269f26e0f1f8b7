/*
 * Tests how PickImageEffect and ResolveRandomEffect turn random numbers into effect ids per effect
 * level, and how ids and levels are named; ScriptedRandom makes RandomSource::Next hand out the
 * listed numbers in order, so each expected id follows from a known number.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>

#include "model/ImageEffect.h"
#include "support/ScriptedRandom.h"

namespace {

// One expected mapping. Level 1 divides r by 4095, level 2 by 1820, level 3 by 1638: 32767 / 4095
// is 8 and 32760 / 1638 is 20, each one past the top id, so they fold onto 7 and 19.
struct PickCase {
    int level;
    int r;
    int id;
};

// The quotients at the top of each range fold onto the top id; every other r maps by division.
constexpr PickCase kPickCases[] = {
    {1, 0, 0},    {1, 4094, 0},  {1, 4095, 1},  {1, 32759, 7},  {1, 32767, 7},
    {2, 0, 0},    {2, 1819, 0},  {2, 1820, 1},  {2, 32759, 17}, {2, 32767, 17},
    {3, 0, 0},    {3, 1637, 0},  {3, 1638, 1},  {3, 32760, 19}, {3, 32767, 19},
};

}  // namespace

TEST(PickImageEffect, MapsTheRandomNumberByLevel) {
    for (const PickCase& c : kPickCases) {
        ScriptedRandom script({c.r});
        EXPECT_EQ(PickImageEffect(c.level), c.id) << "level " << c.level << " r " << c.r;
    }
}

TEST(PickImageEffect, LevelNoneIsStillAndDrawsNothing) {
    ScriptedRandom script({123});
    // The level-none and unknown-level cases draw no number, so the scripted 123 is still the next
    // one afterwards.
    EXPECT_EQ(PickImageEffect(EFFECT_LEVEL_NONE), EFFECT_NONE);
    EXPECT_EQ(PickImageEffect(7), EFFECT_NONE);  // a level a damaged file may hold
    EXPECT_EQ(RandomSource::Next(), 123);
}

TEST(PickImageEffect, SpreadsEvenlyOverEveryRandomNumber) {
    struct Spread {
        int level;
        int divisor;
        int topId;
    };
    // Feeding every number from 0 to kMax once should give each lower id exactly divisor hits and
    // the top id the rest, kMax + 1 − topId · divisor.
    for (const Spread s : {Spread{1, 4095, 7}, Spread{2, 1820, 17}, Spread{3, 1638, 19}}) {
        std::vector<int> all(RandomSource::kMax + 1);
        for (int r = 0; r <= RandomSource::kMax; ++r)
            all[r] = r;
        ScriptedRandom script(all);
        std::map<int, int> counts;
        for (int r = 0; r <= RandomSource::kMax; ++r)
            ++counts[PickImageEffect(s.level)];
        ASSERT_EQ(counts.size(), std::size_t(s.topId + 1)) << "level " << s.level;
        for (int id = 0; id < s.topId; ++id)
            EXPECT_EQ(counts[id], s.divisor) << "level " << s.level << " id " << id;
        EXPECT_EQ(counts[s.topId], RandomSource::kMax + 1 - s.topId * s.divisor);
        EXPECT_EQ(counts.count(EFFECT_NONE), 0u);
    }
}

TEST(ResolveRandomEffect, GivesAMovingEffectAndNoneOnlyForTheTopNumber) {
    // These are not plain quotients: 16383 gives 9 and 32766 still gives 19, leaving 20 to 32767
    // alone.
    for (auto [r, id] : std::array<std::pair<int, int>, 4>{{{0, 0}, {16383, 9}, {32766, 19}, {32767, 20}}}) {
        ScriptedRandom script({r});
        EXPECT_EQ(ResolveRandomEffect(), id) << r;
    }
}

TEST(EffectName, NamesEveryIdAndLevel) {
    EXPECT_EQ(EffectName(EFFECT_PAN_LEFT_TO_RIGHT), "pan from left to right");
    EXPECT_EQ(EffectName(EFFECT_ZOOM_RIGHTDOWN_OUT), "zoom right-down out");
    EXPECT_EQ(EffectName(EFFECT_ZOOM_OUT_ROTATE), "zoom out and rotate");
    EXPECT_EQ(EffectName(EFFECT_NONE), "none");
    EXPECT_EQ(EffectName(EFFECT_RANDOM), "random");
    // Ids outside the named range get an empty name.
    EXPECT_EQ(EffectName(22), "");
    EXPECT_EQ(EffectName(-1), "");
    EXPECT_EQ(EffectKind(EFFECT_ZOOM_LEFTUP_IN), ImageEffectKind::ZoomIn);
    EXPECT_EQ(EffectKind(EFFECT_ZOOM_CENTER_OUT), ImageEffectKind::ZoomOut);
    EXPECT_EQ(EffectLevelName(EFFECT_LEVEL_PAN_ZOOM_ROTATE), "Pan/Zoom/Rotate");
    EXPECT_EQ(EffectLevelName(EFFECT_LEVEL_PAN_ZOOM), "Pan/Zoom");
}
