/*
 * Runs a CXmlDocument through scripted write steps and checks two things: the exact text it
 * produces, and that the outline it keeps matches the outline of a fresh parse of that text. The
 * steps add siblings and children, set attributes and move with FindNext, Enter and Leave. Each
 * WriteCase gives the starting text, a list of steps and the expected final text. Apply performs
 * one Step and checks its result with EXPECT, so a failing step still lets the later steps run and
 * report. A separate growth test writes 3000 nested pairs and checks the same two things.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "xml/CXmlDocument.h"
#include "xml/XmlOutline.h"

namespace {

// Enter and Leave use only the result field of a Step; the fields the other ops use are listed
// above Step.
enum class Op { Find, Enter, Leave, Sibling, Child, SetAttr, Data, Attr };

// One call. Find, Sibling, Child and SetAttr take name and value and expect result; Data and
// Attr expect value.
struct Step {
    Op op;
    std::string name = {};
    std::string value = {};
    // Defaults to true, so a step expects success unless false is passed; Data and Attr never read
    // it.
    bool result = true;
};

struct WriteCase {
    std::string label;
    std::string initial;  // parsed first; "" gives the empty document to write into
    std::vector<Step> steps;
    // The exact string Text() must return after every step has run, including the CR LF line ends
    // shown in the cases.
    std::string text;
};

// gtest finds this overload through argument-dependent lookup, so failure messages show only the
// case label and not every step.
void PrintTo(const WriteCase& c, std::ostream* out) { *out << testing::PrintToString(c.label); }

// Uses EXPECT rather than ASSERT so one failed call does not hide the failures after it; the
// streamed name shows which step failed.
void Apply(CXmlDocument& document, const Step& step) {
    switch (step.op) {
    case Op::Find: EXPECT_EQ(document.FindNext(step.name), step.result) << step.name; break;
    case Op::Enter: EXPECT_EQ(document.Enter(), step.result); break;
    case Op::Leave: EXPECT_EQ(document.Leave(), step.result); break;
    case Op::Sibling:
        EXPECT_EQ(document.AddSibling(step.name, step.value), step.result) << step.name;
        break;
    case Op::Child:
        EXPECT_EQ(document.AddChild(step.name, step.value), step.result) << step.name;
        break;
    case Op::SetAttr:
        EXPECT_EQ(document.SetAttribute(step.name, step.value), step.result) << step.name;
        break;
    // Data and Attr read values back through the document, so a write is checked both in the text
    // and in what the index returns.
    case Op::Data: EXPECT_EQ(document.Data(), step.value); break;
    case Op::Attr: EXPECT_EQ(document.Attribute(step.name), step.value) << step.name; break;
    }
}

class XmlWrite : public testing::TestWithParam<WriteCase> {};

// The outline comparison catches a write that produced the right text but left the document's
// index out of step with it.
TEST_P(XmlWrite, ProducesTheTextAndAnIndexThatAgreesWithAFreshParse) {
    const WriteCase& c = GetParam();
    CXmlDocument document;
    // The parse result is not asserted; the steps and the final text check whatever document it
    // produced.
    document.Parse(c.initial);
    for (const Step& step : c.steps)
        Apply(document, step);
    EXPECT_EQ(document.Text(), c.text);

    CXmlDocument reread;
    // The written text must parse again; ASSERT stops the test here so the outline is never
    // compared against a failed parse.
    ASSERT_TRUE(reread.Parse(document.Text())) << reread.Error();
    EXPECT_EQ(Outline(document), Outline(reread));
}

// Shorthand steps that expect Enter and Leave to succeed.
const Step kEnter{Op::Enter};
const Step kLeave{Op::Leave};
// Each helper takes its strings by value and moves them into the Step; Data and Attr keep the
// default result because Apply ignores it for them.
Step Find(std::string name, bool result = true) { return {Op::Find, std::move(name), {}, result}; }
Step Sibling(std::string name, std::string value, bool result = true) {
    return {Op::Sibling, std::move(name), std::move(value), result};
}
Step Child(std::string name, std::string value, bool result = true) {
    return {Op::Child, std::move(name), std::move(value), result};
}
Step SetAttr(std::string name, std::string value, bool result = true) {
    return {Op::SetAttr, std::move(name), std::move(value), result};
}
Step Data(std::string value) { return {Op::Data, {}, std::move(value)}; }
Step Attr(std::string name, std::string value) { return {Op::Attr, std::move(name), std::move(value)}; }

// The last argument names each test instance after its label, so labels must be unique and contain
// only letters, digits and underscores. As an example, in EscapedValue the empty document gets
// root r from Sibling, Enter moves inside it, and Sibling x with "a<b" writes the content escaped
// as "a&lt;b", with every element on its own CR LF line.
INSTANTIATE_TEST_SUITE_P(Cases, XmlWrite, testing::Values(
    WriteCase{"EscapedValue", "",
              {Sibling("r", ""), kEnter, Sibling("x", "a<b")},
              "<r>\r\n<x>a&lt;b</x>\r\n</r>\r\n"},
    WriteCase{"FourLines", "",
              {Sibling("a", ""), kEnter, Sibling("b", "1"), Sibling("c", "")},
              "<a>\r\n<b>1</b>\r\n<c/>\r\n</a>\r\n"},
    WriteCase{"ContentEscapesNoQuotes", "",
              {Sibling("r", "&<>\"'")},
              "<r>&amp;&lt;&gt;\"'</r>\r\n"},
    WriteCase{"MultiByteValue", "",
              {Sibling("r", "Gr\xC3\xBC\xC3\x9F" "e \xE6\x97\xA5")},
              "<r>Gr\xC3\xBC\xC3\x9F" "e \xE6\x97\xA5</r>\r\n"},
    WriteCase{"NamesWithASpace", "",
              {Sibling("briodvd", ""), kEnter, Sibling("Temp Path", "c:\\x"), Sibling("cover index", ""),
               Data(""), Find("Temp Path", false), kLeave, Find("briodvd", false)},
              "<briodvd>\r\n<Temp Path>c:\\x</Temp Path>\r\n<cover index/>\r\n</briodvd>\r\n"},
    WriteCase{"SecondRootRefused", "",
              {Sibling("r", ""), Sibling("s", "", false)},
              "<r/>\r\n"},
    WriteCase{"RootOfAParsedDocumentRefused", "<a/>",
              {Sibling("b", "", false), Find("a"), Sibling("b", "", false)},
              "<a/>"},
    WriteCase{"BetweenSiblings", "<r>\r\n<a>1</a>\r\n<c>3</c>\r\n</r>\r\n",
              {Find("r"), kEnter, Find("a"), Sibling("b", "2"), Data("2"), Find("c"), Data("3")},
              "<r>\r\n<a>1</a>\r\n<b>2</b>\r\n<c>3</c>\r\n</r>\r\n"},
    WriteCase{"LastChildWithoutCurrentElement", "<r>\r\n<a>1</a>\r\n</r>\r\n",
              {Find("r"), kEnter, Sibling("z", "9"), Find("a", false)},
              "<r>\r\n<a>1</a>\r\n<z>9</z>\r\n</r>\r\n"},
    WriteCase{"NoLineStartBeforeText", "<r><a>1</a> tail</r>",
              {Find("r"), kEnter, Find("a"), Sibling("b", "")},
              "<r><a>1</a><b/>\r\n tail</r>"},
    WriteCase{"IntoEmptyPair", "<r></r>",
              {Find("r"), Child("x", "1")},
              "<r>\r\n<x>1</x>\r\n</r>"},
    WriteCase{"IntoEmptyElement", "<r k=\"v\"/>",
              {Find("r"), Child("x", ""), Attr("k", "v")},
              "<r k=\"v\">\r\n<x/>\r\n</r>"},
    WriteCase{"IntoEmptyElementWithASpacedName", "<Temp Path/>",
              {Find("Temp Path"), Child("x", "1")},
              "<Temp Path>\r\n<x>1</x>\r\n</Temp>"},
    WriteCase{"IntoEmptyElementWithTwoSlashes", "<r//>",
              {Find("r"), Child("x", "")},
              "<r/ >\r\n<x/>\r\n</r>"},
    WriteCase{"ChildrenInOrder", "<r><a/></r>",
              {Find("r"), Child("b", "2"), Child("c", ""), kEnter, Find("", false), kLeave, kEnter,
               Data("")},
              "<r><a/><b>2</b>\r\n<c/>\r\n</r>"},
    WriteCase{"ShiftsEnclosingElements",
              "<r>\r\n<p>\r\n<a>1</a>\r\n</p>\r\n<z>9</z>\r\n</r>\r\n",
              {Find("r"), kEnter, Find("p"), kEnter, Find("a"), Sibling("b", "2"), kLeave, Sibling("q", ""),
               Find("z"), Data("9")},
              "<r>\r\n<p>\r\n<a>1</a>\r\n<b>2</b>\r\n</p>\r\n<q/>\r\n<z>9</z>\r\n</r>\r\n"},
    WriteCase{"NeedsCurrentElement", "<r/>",
              {Child("x", "", false), SetAttr("k", "v", false), Find("r"), kEnter, SetAttr("k", "v", false)},
              "<r/>"},
    WriteCase{"RefusesNamesThatWouldNotReadBack", "<r/>",
              {Find("r"), Child("", "v", false), Child(" a", "v", false), Child("a/", "v", false),
               Child("a>b", "v", false), Child("\"a", "v", false), Child("a\tb", "v", false),
               SetAttr("", "v", false), SetAttr("a b", "v", false), SetAttr("a=", "v", false)},
              "<r/>"},
    WriteCase{"AttributeOnEmptyElement", "<r/>",
              {Find("r"), SetAttr("k", "a\"<&'>"), Attr("k", "a\"<&'>")},
              "<r k=\"a&quot;&lt;&amp;&apos;&gt;\"/>"},
    WriteCase{"AttributeOnElementWithChildren", "<r><c>x</c></r>",
              {Find("r"), SetAttr("k", "1"), kEnter, Find("c"), Data("x"), kLeave, Attr("k", "1")},
              "<r k=\"1\"><c>x</c></r>"},
    WriteCase{"AttributeReplaced", "<r k=\"1\" m='2'>x</r>",
              {Find("r"), SetAttr("k", "longer"), Attr("k", "longer"), Attr("m", "2"), Data("x"),
               SetAttr("m", ""), Attr("m", ""), Data("x")},
              "<r k=\"longer\" m=''>x</r>"},
    WriteCase{"UnquotedAttributeReplaced", "<r k=1/>",
              {Find("r"), SetAttr("k", "9"), Attr("k", "9")},
              "<r k=\"9\"/>"},
    WriteCase{"UnclosedAttributeStringClosed", "<r k=\"1/>",
              {Find("r"), SetAttr("k", "2"), Attr("k", "2")},
              "<r k=\"2\"/>"},
    WriteCase{"NoAttributeAfterAnUnclosedString", "<r b=\"x>y</r>",
              {Find("r"), SetAttr("n", "v", false), SetAttr("b", "z"), Attr("b", "z"), SetAttr("n", "v"),
               Attr("n", "v"), Data("y")},
              "<r b=\"z\" n=\"v\">y</r>"},
    WriteCase{"NoAttributeAfterAnEqualsWithoutValue", "<r c=>y</r>",
              {Find("r"), SetAttr("n", "v", false), SetAttr("c", "1", false)},
              "<r c=>y</r>"},
    WriteCase{"ShorterAttributeShiftsBack", "<r><a k=\"long value\"/><b>2</b></r>",
              {Find("r"), kEnter, Find("a"), SetAttr("k", "s"), Find("b"), Data("2")},
              "<r><a k=\"s\"/><b>2</b></r>"}),
    [](const testing::TestParamInfo<WriteCase>& param) { return param.param.label; });

// Each pass adds element i with the loop number as its value, then AddChild puts c inside it. The
// next AddSibling follows i, not c, so the expected text nests as "<i>0<c/>\r\n</i>\r\n". This
// forces the index through far more entries than the small cases.
TEST(XmlWriteGrowth, ManyElementsGrowTheIndex) {
    constexpr int kCount = 3000;
    CXmlDocument document;
    // The empty string gives an empty document to write into, as in the parameterised cases.
    document.Parse("");
    // ASSERT here, because every later call depends on the root existing and being entered.
    ASSERT_TRUE(document.AddSibling("r", ""));
    ASSERT_TRUE(document.Enter());
    std::string expected = "<r>\r\n";
    for (int i = 0; i < kCount; ++i) {
        ASSERT_TRUE(document.AddSibling("i", std::to_string(i)));
        ASSERT_TRUE(document.AddChild("c", ""));
        expected += "<i>" + std::to_string(i) + "<c/>\r\n</i>\r\n";
    }
    expected += "</r>\r\n";
    EXPECT_EQ(document.Text(), expected);

    CXmlDocument reread;
    ASSERT_TRUE(reread.Parse(document.Text()));
    const std::vector<XmlOutlineItem> outline = Outline(document);
    // One root plus an i and a c per pass: 1 + 2 × 3000 = 6001 outline items.
    EXPECT_EQ(outline.size(), 1u + 2u * kCount);
    EXPECT_EQ(outline, Outline(reread));
}

}  // namespace
