/*
 * Checks how transition records are written to and read from the XML document: the element layout
 * of each kind, a write-then-read round trip for every type, lenient number parsing with clamping,
 * and the outcomes of ReadTransitionSetting for missing, unknown, incomplete and misordered
 * settings. Helpers build documents with the cursor entered into a root element, since reading and
 * writing work at the cursor's current level. ReadTransitionSetting takes a slot that it may
 * replace, clear or leave alone, and the tests check which of these happens along with the result.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/CTransitionBlind.h"
#include "model/CTransitionSpin.h"
#include "model/CTransitionWipe.h"
#include "model/TransitionFactory.h"
#include "model/TransitionXml.h"
#include "support/ScriptedRandom.h"
#include "xml/CXmlDocument.h"

namespace {

// A document whose root holds the given elements, with the cursor inside the root.
CXmlDocument Inside(const std::string& children) {
    CXmlDocument document;
    EXPECT_TRUE(document.Parse("<root>" + children + "</root>"));
    document.FindNext("root");
    // Entering root makes the setting be searched among root's children, where a saved picture
    // would hold it.
    document.Enter();
    return document;
}

std::string Written(const CTransitionSetting& record) {
    CXmlDocument document;
    // Parsing an empty string gives a document without a root; AddSibling adds one and entering it
    // makes WriteXml append inside root.
    document.Parse("");
    document.AddSibling("root", "");
    document.Enter();
    record.WriteXml(document);
    // The text ends each element line with CRLF, as the expected strings below show.
    return document.Text();
}

std::string Setting(const std::string& nameValue, const std::string& content) {
    // NAME carries the type's name value and content is inserted as raw XML, so an empty content
    // gives an element with no children.
    return "<TRANSITION_EFFECT_SETTING NAME=\"" + nameValue + "\">" + content + "</TRANSITION_EFFECT_SETTING>";
}

}  // namespace

TEST(TransitionXml, DefaultBlindsIsWrittenAsNestedParameters) {
    // Two-parameter types nest their values inside a _PARAM element, in parameter order.
    EXPECT_EQ(Written(CTransitionBlind()),
              "<root>\r\n"
              "<TRANSITION_EFFECT_SETTING NAME=\"TRANSITION_EFFECT_BLIND\">\r\n"
              "<TRANSITION_EFFECT_BLIND_PARAM>\r\n"
              "<TRANSITION_EFFECT_BLIND_PARAM_DIRECTION>0</TRANSITION_EFFECT_BLIND_PARAM_DIRECTION>\r\n"
              "<TRANSITION_EFFECT_BLIND_WINDOW_NUMBER>8</TRANSITION_EFFECT_BLIND_WINDOW_NUMBER>\r\n"
              "</TRANSITION_EFFECT_BLIND_PARAM>\r\n"
              "</TRANSITION_EFFECT_SETTING>\r\n"
              "</root>\r\n");
}

TEST(TransitionXml, SpinAndRandomElements) {
    // Spin's single value is written directly in an element named after the type, while Random
    // writes an empty setting element holding only NAME.
    EXPECT_NE(Written(CTransitionSpin()).find("<TRANSITION_EFFECT_SPIN>0</TRANSITION_EFFECT_SPIN>"), std::string::npos);
    EXPECT_NE(Written(*CreateTransition(TRANSITION_RANDOM, false))
                  .find("<TRANSITION_EFFECT_SETTING NAME=\"TRANSITION_EFFECT_RANDOM\"/>"),
              std::string::npos);
}

TEST(TransitionXml, EveryTypeReadsBackWhatItWrote) {
    // A fixed seed makes the drawn records the same on every run.
    RandomSource::Seed(11);
    for (int type = 0; type < kTransitionTypeCount; ++type) {
        // true makes each record draw its parameters, so the round trip covers values other than
        // the defaults.
        const auto original = CreateTransition(type, true);
        CXmlDocument document;
        ASSERT_TRUE(document.Parse(Written(*original)));
        document.FindNext("root");
        document.Enter();
        std::unique_ptr<CTransitionSetting> slot;
        // Read means the setting was found and parsed, and the slot now holds the new record.
        ASSERT_EQ(ReadTransitionSetting(document, slot), TransitionReadResult::Read) << type;
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->type, type);
        for (int i = 0; i < original->ParamCount(); ++i)
            EXPECT_EQ(slot->Param(i), original->Param(i)) << type;
    }
}

TEST(TransitionXml, NumbersAreLeadingDigitsAndBooleansNormalise) {
    // The direction text "2 or so" reads as its leading digits, 2; the push value 7 is non-zero
    // and reads as true.
    auto document = Inside(Setting("TRANSITION_EFFECT_WIPE",
                                   "<TRANSITION_EFFECT_WIPE_PARAM>"
                                   "<TRANSITION_EFFECT_WIPE_DIRECTION>2 or so</TRANSITION_EFFECT_WIPE_DIRECTION>"
                                   "<TRANSITION_EFFECT_WIPE_PARAM_PUSH>7</TRANSITION_EFFECT_WIPE_PARAM_PUSH>"
                                   "</TRANSITION_EFFECT_WIPE_PARAM>"));
    std::unique_ptr<CTransitionSetting> slot;
    ASSERT_EQ(ReadTransitionSetting(document, slot), TransitionReadResult::Read);
    const auto& wipe = dynamic_cast<const CTransitionWipe&>(*slot);
    EXPECT_EQ(wipe.direction(), 2);
    EXPECT_TRUE(wipe.push());
    // Written again, the boolean is normalised to 1.
    EXPECT_NE(Written(wipe).find("<TRANSITION_EFFECT_WIPE_PARAM_PUSH>1</"), std::string::npos);
}

TEST(TransitionXml, StoredValuesOutsideTheRangeAreClamped) {
    // "x" has no leading digits and reads as 0; 99999999999 is far above the width's top and comes
    // out as 80.
    auto document = Inside(Setting("TRANSITION_EFFECT_CIRCLE",
                                   "<TRANSITION_EFFECT_CIRCLE_PARAM>"
                                   "<TRANSITION_EFFECT_CIRCLE_PARAM_DIRECTION>x</TRANSITION_EFFECT_CIRCLE_PARAM_DIRECTION>"
                                   "<TRANSITION_EFFECT_CIRCLE_WIDTH>99999999999</TRANSITION_EFFECT_CIRCLE_WIDTH>"
                                   "</TRANSITION_EFFECT_CIRCLE_PARAM>"));
    std::unique_ptr<CTransitionSetting> slot;
    ASSERT_EQ(ReadTransitionSetting(document, slot), TransitionReadResult::Read);
    EXPECT_EQ(slot->Param(0), 0);
    EXPECT_EQ(slot->Param(1), 80);
}

TEST(TransitionXml, ReadOutcomes) {
    struct Case {
        const char* what;
        std::string children;
        TransitionReadResult result;
        bool keepsOldRecord;
        bool hasRecord;
    };
    // Each slot starts as a Spin record. A missing element reports NotFound and keeps it; an
    // unknown NAME still counts as Read but empties the slot; a missing or misordered parameter
    // reports Failed and empties it too; Random reads as a new record replacing Spin.
    const Case cases[] = {
        {"no element", "<OTHER/>", TransitionReadResult::NotFound, true, true},
        {"unknown NAME", Setting("TRANSITION_EFFECT_SWIRL", ""), TransitionReadResult::Read, false, false},
        {"missing parameter", Setting("TRANSITION_EFFECT_ZOOM", "<TRANSITION_EFFECT_ZOOM>1</TRANSITION_EFFECT_ZOOM>"),
         TransitionReadResult::Failed, false, false},
        {"missing second parameter",
         Setting("TRANSITION_EFFECT_CLOCK",
                 "<TRANSITION_EFFECT_CLOCK_PARAM><TRANSITION_EFFECT_CLOCK_FINGER_NUMBER>1"
                 "</TRANSITION_EFFECT_CLOCK_FINGER_NUMBER></TRANSITION_EFFECT_CLOCK_PARAM>"),
         TransitionReadResult::Failed, false, false},
        {"parameters out of order",
         Setting("TRANSITION_EFFECT_CLOCK",
                 "<TRANSITION_EFFECT_CLOCK_PARAM><TRANSITION_EFFECT_CLOCK_PARAM_USE_SMOOTH>1"
                 "</TRANSITION_EFFECT_CLOCK_PARAM_USE_SMOOTH><TRANSITION_EFFECT_CLOCK_FINGER_NUMBER>1"
                 "</TRANSITION_EFFECT_CLOCK_FINGER_NUMBER></TRANSITION_EFFECT_CLOCK_PARAM>"),
         TransitionReadResult::Failed, false, false},
        {"random", Setting("TRANSITION_EFFECT_RANDOM", ""), TransitionReadResult::Read, false, true},
    };
    for (const Case& c : cases) {
        // An AFTER element follows every case, so the cursor's position can be checked afterwards.
        auto document = Inside(c.children + "<AFTER>1</AFTER>");
        std::unique_ptr<CTransitionSetting> slot = CreateTransition(TRANSITION_SPIN, false);
        EXPECT_EQ(ReadTransitionSetting(document, slot), c.result) << c.what;
        EXPECT_EQ(slot && slot->type == TRANSITION_SPIN, c.keepsOldRecord) << c.what;
        EXPECT_EQ(slot != nullptr, c.hasRecord) << c.what;
        // The cursor stays at the picture's level, so the elements after it still read.
        EXPECT_TRUE(document.FindNext("AFTER")) << c.what;
    }
}
