/*
 * Tests CProfileParam. ReadXml parses one parameter element at a CXmlDocument cursor into its
 * current value, declared count and entry list, and SelectByText and EntryAt then work on those
 * entries. Entry and EntriesOf flatten the entries into plain pairs, with operator== and PrintTo
 * so gtest can compare and print vectors of them. WithEntries builds a parameter directly without
 * any XML.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/CProfileParam.h"
#include "xml/CXmlDocument.h"

namespace {

struct Entry {
    int index;
    std::string text;
};

std::vector<Entry> EntriesOf(const CProfileParam& param) {
    std::vector<Entry> result;
    for (const PROFILE_VALUE& value : param.entries)
        result.push_back({value.index, value.text});
    return result;
}

bool operator==(const Entry& a, const Entry& b) {
    return a.index == b.index && a.text == b.text;
}

// gtest finds this through argument-dependent lookup in the same namespace and uses it to print an
// Entry in failure messages.
void PrintTo(const Entry& entry, std::ostream* out) {
    *out << entry.index << ":" << entry.text;
}

// Entry indices follow insertion order from 0. The current value is set on its own, so it can name
// a text or index that no entry has.
CProfileParam WithEntries(const std::vector<std::string>& texts, const std::string& currentText, int currentIndex) {
    CProfileParam param;
    for (const std::string& text : texts)
        param.entries.push_back({int(param.entries.size()), text});
    param.current = {currentIndex, currentText};
    return param;
}

}  // namespace

TEST(ProfileParam, ReadsAttributesAndValueLists) {
    struct Case {
        const char* what;
        std::string element;
        bool ok;
        std::string currentText;
        int currentIndex;
        int declared;
        std::vector<Entry> entries;
    };
    // Expected reading rules: entries stop at the declared count even when more follow; fewer than
    // declared is fine; other child elements are skipped and use no index; a count beyond int
    // range clamps to 2147483647; missing attributes give empty text and 0, so a count of 0 reads
    // no entries; entities are decoded; a negative count makes ReadXml return false but keeps the
    // attributes.
    const Case cases[] = {
        {"no values declared", R"(<size value="320x240" list_index="4" value_list_count="0"/>)", true, "320x240", 4, 0, {}},
        {"fewer values than declared",
         R"(<size value="b" list_index="1" value_list_count="3"><value_list value="a"/><value_list value="b"/></size>)",
         true, "b", 1, 3, {{0, "a"}, {1, "b"}}},
        {"more values than declared",
         R"(<size value="a" list_index="0" value_list_count="1"><value_list value="a"/><value_list value="b"/></size>)",
         true, "a", 0, 1, {{0, "a"}}},
        {"other elements between values",
         R"(<size value="a" list_index="0" value_list_count="2"><value_list value="a"/><note/><value_list value="c"/></size>)",
         true, "a", 0, 2, {{0, "a"}, {1, "c"}}},
        {"a huge count reads what is there",
         R"(<size value="a" list_index="0" value_list_count="99999999999"><value_list value="a"/></size>)", true, "a",
         0, 2147483647, {{0, "a"}}},
        {"missing attributes read as empty and 0", R"(<size><value_list value="a"/></size>)", true, "", 0, 0, {}},
        {"entities are decoded", R"(<size value="a&amp;b" value_list_count="1"><value_list value="&lt;x&gt;"/></size>)",
         true, "a&b", 0, 1, {{0, "<x>"}}},
        {"negative count fails", R"(<size value="a" list_index="0" value_list_count="-1"/>)", false, "a", 0, -1, {}},
    };
    for (const Case& c : cases) {
        CXmlDocument document;
        // A sibling parameter follows, so the test can check that ReadXml leaves the cursor on the
        // parameter and not past it.
        ASSERT_TRUE(document.Parse("<video>" + c.element + "<bitrate value=\"768\"/></video>")) << c.what;
        document.FindNext("video");
        // Enter moves the cursor into the children of video, where FindNext then looks for size.
        document.Enter();
        ASSERT_TRUE(document.FindNext("size")) << c.what;
        CProfileParam param;
        EXPECT_EQ(param.ReadXml(document), c.ok) << c.what;
        EXPECT_EQ(param.current.text, c.currentText) << c.what;
        EXPECT_EQ(param.current.index, c.currentIndex) << c.what;
        EXPECT_EQ(param.declaredCount, c.declared) << c.what;
        EXPECT_EQ(EntriesOf(param), c.entries) << c.what;
        // The cursor is back on the parameter, so the next one is found after it.
        EXPECT_EQ(document.TagName(), "size") << c.what;
        EXPECT_TRUE(document.FindNext("bitrate")) << c.what;
    }
}

TEST(ProfileParam, SelectByTextTakesTheFirstEqualEntryOrElseTheLast) {
    struct Case {
        const char* text;
        int index;
        std::string current;
    };
    // Texts are compared exactly, so "30", "29.970", " 25" and "" match nothing; with no match,
    // the last entry (index 2) becomes current and replaces the unrelated start value "15" at
    // index 7.
    const Case cases[] = {
        {"25", 0, "25"},       {"29.97", 1, "29.97"}, {"30", 2, "30000/1001"},
        {"29.970", 2, "30000/1001"}, {" 25", 2, "30000/1001"}, {"", 2, "30000/1001"},
        {"30000/1001", 2, "30000/1001"},
    };
    for (const Case& c : cases) {
        CProfileParam param = WithEntries({"25", "29.97", "30000/1001"}, "15", 7);
        param.SelectByText(c.text);
        EXPECT_EQ(param.current.index, c.index) << c.text;
        EXPECT_EQ(param.current.text, c.current) << c.text;
    }
}

TEST(ProfileParam, SelectByTextFindsTheFirstOfEqualEntries) {
    // With duplicate texts, the first match (index 0) wins over index 2.
    CProfileParam param = WithEntries({"a", "b", "a"}, "x", 9);
    param.SelectByText("a");
    EXPECT_EQ(param.current.index, 0);
}

TEST(ProfileParam, WithoutEntriesSelectionAndLookupChangeNothing) {
    // With no entries there is no last entry to fall back to, so the current value stays exactly
    // as set.
    CProfileParam param = WithEntries({}, "44100", 3);
    param.SelectByText("22050");
    EXPECT_EQ(param.current.text, "44100");
    EXPECT_EQ(param.current.index, 3);
    EXPECT_EQ(param.EntryAt(0), nullptr);
    EXPECT_EQ(param.EntryAt(3), nullptr);
}

TEST(ProfileParam, EntryAtChecksItsIndex) {
    const CProfileParam param = WithEntries({"a", "b"}, "a", 0);
    ASSERT_NE(param.EntryAt(1), nullptr);
    EXPECT_EQ(param.EntryAt(1)->text, "b");
    // A negative index and an index equal to the entry count both give nullptr.
    EXPECT_EQ(param.EntryAt(-1), nullptr);
    EXPECT_EQ(param.EntryAt(2), nullptr);
}
