/*
 * Checks the transition catalogue and its parameter rules: each type's random draw at its
 * boundaries, the defaults and clamping of concrete records, and how the factory functions clone,
 * convert or create records. Draws come from ScriptedRandom, which while in scope hands out its
 * listed values in order, so each test states exactly what every draw returns and in which order
 * the code asks for them. The last tests walk the catalogue rows and check that names, name
 * values, row lookups, the factory and the dialog lists agree with each other.
 */
#include <gtest/gtest.h>

#include "model/CTransitionBlind.h"
#include "model/CTransitionClock.h"
#include "model/CTransitionFly.h"
#include "model/CTransitionPolygon.h"
#include "model/CTransitionWipe.h"
#include "model/TransitionFactory.h"
#include "support/ScriptedRandom.h"

namespace {

// One boundary probe: the parameter at position param of the given type must turn the raw draw r
// into value.
struct RandomCase {
    int type;
    int param;
    int r;
    int value;
};

// Boundaries of every kind of random rule: a capped quotient, an offset range whose top quotient
// folds onto the last value, a width clamped at both ends, and a yes/no draw.
constexpr RandomCase kRandomCases[] = {
    {TRANSITION_ALPHA, 0, 10919, 0},       {TRANSITION_ALPHA, 0, 21840, 2},     {TRANSITION_ALPHA, 0, 32767, 2},
    {TRANSITION_ACCORDION, 0, 16379, 0},   {TRANSITION_ACCORDION, 0, 32767, 1}, {TRANSITION_CUBE_FLY, 0, 32767, 3},
    {TRANSITION_SWEEP, 0, 24570, 3},       {TRANSITION_SWEEP, 0, 24569, 2},     {TRANSITION_BLIND, 1, 0, 4},
    {TRANSITION_BLIND, 1, 28079, 9},       {TRANSITION_BLIND, 1, 32767, 10},    {TRANSITION_POLYGON, 0, 0, 3},
    {TRANSITION_POLYGON, 0, 32767, 9},     {TRANSITION_CIRCLE, 1, 0, 1},        {TRANSITION_CIRCLE, 1, 810, 2},
    {TRANSITION_SHUTTER, 1, 32767, 80},    {TRANSITION_CLOCK, 1, 16379, 0},     {TRANSITION_CLOCK, 1, 32767, 1},
    {TRANSITION_WIPE, 1, 16380, 1},        {TRANSITION_CLOCK, 0, 32767, 2},
};

}  // namespace

TEST(TransitionSetting, RandomRulesAtTheirBoundaries) {
    for (const RandomCase& c : kRandomCases) {
        const TransitionParam& param = TransitionTypeOf(c.type).params[c.param];
        // RandomValue maps r directly, so no ScriptedRandom is needed here; the streamed text
        // names the type and draw of a failing row.
        EXPECT_EQ(param.RandomValue(c.r), c.value) << TransitionTypeOf(c.type).name << " r " << c.r;
    }
}

// Default-constructed records take each parameter's default value without drawing anything.
TEST(TransitionSetting, DefaultsOfTheTwoParameterTypes) {
    CTransitionClock clock;
    EXPECT_EQ(clock.fingerCount(), 2);
    EXPECT_TRUE(clock.smooth());
    CTransitionPolygon polygon;
    EXPECT_EQ(polygon.sides(), 7);
    EXPECT_EQ(polygon.direction(), 0);
    CTransitionBlind blind;
    EXPECT_EQ(blind.windowCount(), 8);
    EXPECT_EQ(CTransitionFly().direction(), 1);
    EXPECT_TRUE(CTransitionWipe().push());
}

// The true argument makes the constructor draw, in parameter order: 32767 goes to the direction,
// giving 1, then 0 to the window count, giving 4, the value the table above expects for r 0.
TEST(TransitionSetting, RandomRecordDrawsTheFirstParameterFirst) {
    ScriptedRandom script({32767, 0});
    CTransitionBlind blind(true);
    EXPECT_EQ(blind.direction(), 1);
    EXPECT_EQ(blind.windowCount(), 4);
}

TEST(TransitionSetting, ParametersStayInTheirRange) {
    CTransitionBlind blind;
    // 500 lies above the top of the window-count range and is stored as 10, and -3 lies below the
    // direction range and is stored as 0, so SetParam clamps rather than rejecting.
    blind.SetParam(1, 500);
    EXPECT_EQ(blind.windowCount(), 10);
    blind.SetParam(0, -3);
    EXPECT_EQ(blind.direction(), 0);
}

TEST(CloneTransition, RandomBecomesAConcreteTypeWithRandomParameters) {
    // A Random record made without drawing, cloned below under different scripts.
    const auto random = CreateTransition(TRANSITION_RANDOM, false);
    {
        // The type is drawn first (r / 1820), then the new type's parameters.
        ScriptedRandom script({2 * 1820, 32767, 0});
        // With this script the type quotient is 2, which selects Blinds; 32767 then gives its
        // direction 1 and 0 its window count 4.
        const auto clone = CloneTransition(*random);
        ASSERT_EQ(clone->type, TRANSITION_BLIND);
        EXPECT_EQ(clone->Param(0), 1);
        EXPECT_EQ(clone->Param(1), 4);
    }
    {
        ScriptedRandom script({32767});
        EXPECT_EQ(CloneTransition(*random)->type, TRANSITION_ZOOM);  // 18 folds onto 17
    }
    // Unscripted draws over 200 clones: Random must never clone into itself.
    for (int i = 0; i < 200; ++i)
        EXPECT_LT(CloneTransition(*random)->type, TRANSITION_RANDOM);
}

TEST(CloneTransition, ConcreteTypesKeepTheirParameters) {
    CTransitionBlind blind;
    blind.SetParam(1, 5);
    ScriptedRandom script({32767, 32767});  // nothing may be drawn
    const auto clone = CloneTransition(blind);
    ASSERT_EQ(clone->type, TRANSITION_BLIND);
    EXPECT_EQ(clone->Param(1), 5);
    // The first scripted value is still unread, so the clone kept the stored 5 without any draw.
    EXPECT_EQ(RandomSource::Next(), 32767);
}

TEST(CreateTransitionFrom, AnotherTypeGetsRandomParameters) {
    CTransitionBlind blind;
    ScriptedRandom script({0, 32767});
    // Converting to another type drops the source's values and draws new ones in order: 0 gives
    // the direction 0 and 32767 the width's top, 80.
    const auto circle = CreateTransitionFrom(TRANSITION_CIRCLE, blind);
    EXPECT_EQ(circle->type, TRANSITION_CIRCLE);
    EXPECT_EQ(circle->Param(0), 0);
    EXPECT_EQ(circle->Param(1), 80);
}

TEST(CreateDefaultTransition, IsAnAlphaWithARandomMode) {
    // The default record draws its mode once; 32767 gives the capped top value 2, as in the table.
    ScriptedRandom script({32767});
    const auto alpha = CreateDefaultTransition();
    EXPECT_EQ(alpha->type, TRANSITION_ALPHA);
    EXPECT_EQ(alpha->Param(0), 2);
}

TEST(TransitionTable, NamesRowsAndLookups) {
    const char* rowNames[] = {"Random", "Alpha", "Accordion", "Blinds", "Circle", "Clock", "Cube fly",
                              "Diagonal sweep", "Door", "Flip", "Fly", "Polygon", "Rotate in", "Shutter",
                              "Spin", "Sweep", "Twist", "Wipe", "Zoom"};
    // Every row must map to a type and back to the same row, be found by its name value and be
    // creatable by the factory.
    for (int row = 0; row < kCatalogueRowCount; ++row) {
        const int type = TypeOfCatalogueRow(row);
        EXPECT_EQ(TransitionTypeOf(type).name, rowNames[row]);
        EXPECT_EQ(CatalogueRowOfType(type), row);
        EXPECT_EQ(FindTransitionByNameValue(TransitionTypeOf(type).nameValue), &TransitionTypeOf(type));
        EXPECT_EQ(CreateTransition(type, false)->type, type);
    }
    // Random's picture name is lowercase; the other types use their display name as it stands.
    EXPECT_EQ(TransitionPictureName(TRANSITION_RANDOM), "random");
    EXPECT_EQ(TransitionPictureName(TRANSITION_DIAGONAL_SWEEP), "Diagonal sweep");
    // Lookup by name value is an exact match, so a trailing space finds nothing.
    EXPECT_EQ(FindTransitionByNameValue("TRANSITION_EFFECT_BLIND "), nullptr);
    // Lookups and creation outside the known types give null rather than a record.
    EXPECT_EQ(FindTransitionType(19), nullptr);
    EXPECT_EQ(CreateTransition(-1, false), nullptr);
}

TEST(TransitionTable, DialogListsHoldTheirWholeRange) {
    // A list's entry index is value - first value; the defaults must be entries of it.
    for (int type = 0; type < kConcreteTransitionCount; ++type) {
        const TransitionTypeInfo& info = TransitionTypeOf(type);
        EXPECT_NE(info.dialog.resource, 0) << info.name;
        for (const TransitionParam& param : info.Params()) {
            EXPECT_GE(param.defaultValue, param.minValue) << info.name;
            EXPECT_LE(param.defaultValue, param.maxValue) << info.name;
            // A parameter without named choices is edited through a list control; one with choices
            // needs exactly one per value, e.g. a 0..2 range needs three.
            if (param.choices.empty())
                EXPECT_NE(param.listControlId, 0) << info.name;
            else
                EXPECT_EQ(int(param.choices.size()), param.maxValue - param.minValue + 1) << info.name;
        }
    }
    // Random has no dialog of its own.
    EXPECT_EQ(TransitionTypeOf(TRANSITION_RANDOM).dialog.resource, 0);
}
