/*
 * Tests parsing and navigation in CXmlDocument on text held in memory. The checks cover what Data
 * returns, including entity and CDATA handling, the message for each kind of malformed text,
 * attribute lookup, and limits on nesting depth, text size and element count. The cursor works one
 * level at a time: FindNext moves forward to a matching sibling, Enter goes into the current
 * element, and Leave returns to the parent, which remembers the child that was current. The
 * round-trip test turns a parsed document into an outline, rebuilds it with the writer, then
 * compares a fresh parse and the writer's own index with the expected outline.
 */
#include <gtest/gtest.h>

#include <sys/mman.h>

#include <climits>
#include <string>
#include <vector>

#include "xml/CXmlDocument.h"
#include "xml/XmlOutline.h"

namespace {

using namespace std::string_literals;

// The first element found by name at each level, entering between names.
std::string DataAt(CXmlDocument& document, const std::vector<std::string>& path) {
    // Each name after the first is preceded by Enter into the element just found. A name missing
    // at any level returns a marker naming it, which shows the step that stopped.
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (i > 0) {
            EXPECT_TRUE(document.Enter());
        }
        if (!document.FindNext(path[i]))
            return "<not found: " + path[i] + ">";
    }
    return document.Data();
}

// One case: the text to parse, the names to follow level by level, and the expected data.
struct ContentCase {
    std::string text;
    std::vector<std::string> path;
    std::string data;
};

void PrintTo(const ContentCase& c, std::ostream* out) { *out << testing::PrintToString(c.text); }

class XmlContent : public testing::TestWithParam<ContentCase> {};

TEST_P(XmlContent, ReadsTheElementsValue) {
    const ContentCase& c = GetParam();
    CXmlDocument document;
    ASSERT_TRUE(document.Parse(c.text)) << document.Error();
    EXPECT_EQ(document.Error(), "");
    // An element holding child elements has empty data, and a tag name ends at its first space, so
    // "Temp Path" is found both by "Temp" and by an empty name.
    EXPECT_EQ(DataAt(document, c.path), c.data);
}

// Only the five named entities are decoded; unknown, numeric and unterminated ones stay as
// written. CDATA is taken raw: whitespace around it is dropped, and text after it is not added.
// Ordinary spaces, line ends and zero bytes are kept. A prolog, comments, a DOCTYPE with brackets
// inside a string, spaces inside tags and trailing text after the root are all passed over.
INSTANTIATE_TEST_SUITE_P(Cases, XmlContent, testing::Values(
    ContentCase{"<a><b>x</b></a>", {"a", "b"}, "x"},
    ContentCase{"<a><b>x</b></a>", {"a"}, ""},
    ContentCase{"<a>1 &lt; 2 &amp;&foo; 3</a>", {"a"}, "1 < 2 &&foo; 3"},
    ContentCase{"<a>&lt;&gt;&amp;&apos;&quot;&amp</a>", {"a"}, "<>&'\"&amp"},
    ContentCase{"<a>&#65;&lt</a>", {"a"}, "&#65;&lt"},
    ContentCase{"<a>  <![CDATA[<x>]]>  </a>", {"a"}, "<x>"},
    ContentCase{"<a><![CDATA[&lt;]]>after</a>", {"a"}, "&lt;"},
    ContentCase{"<a><![CDATA[]]></a>", {"a"}, ""},
    ContentCase{"<a>  spaced &amp; kept \r\n</a>", {"a"}, "  spaced & kept \r\n"},
    ContentCase{"<a></a>", {"a"}, ""},
    ContentCase{"<a/>", {"a"}, ""},
    ContentCase{"<a x=\"1\" />", {"a"}, ""},
    ContentCase{"<Temp Path>c:\\x</Temp Path>", {"Temp Path"}, "c:\\x"},
    ContentCase{"<Temp Path>c:\\x</Temp Path>", {"Temp"}, "c:\\x"},
    ContentCase{"<Temp Path>c:\\x</Temp Path>", {""}, "c:\\x"},
    ContentCase{"<a>Gr\xC3\xBC\xC3\x9F" "e \xE6\x97\xA5\xE6\x9C\xAC</a>", {"a"},
                "Gr\xC3\xBC\xC3\x9F" "e \xE6\x97\xA5\xE6\x9C\xAC"},
    ContentCase{"<a>x\0y</a>"s, {"a"}, "x\0y"s},
    ContentCase{"<?xml version=\"1.0\"?>\r\n<!-- first -->\r\n<a>x</a>", {"a"}, "x"},
    ContentCase{"<!DOCTYPE a [ <!ENTITY e \"]>\"> [<!x>] ]><a>x</a>", {"a"}, "x"},
    ContentCase{"<a><!-- <b>no</b> --><![CDATA[<b>no</b>]]><b>yes</b></a>", {"a", "b"}, "yes"},
    ContentCase{"<a>x</a>trailing <<< text is not looked at", {"a"}, "x"},
    ContentCase{"< a >x</ a junk \"quoted >\" >", {"a"}, "x"},
    ContentCase{"<a><b>1</b><b>2</b></a>", {"a", "b"}, "1"}));

struct ErrorCase {
    std::string text;
    std::string error;
};

void PrintTo(const ErrorCase& c, std::ostream* out) { *out << testing::PrintToString(c.text); }

class XmlParseError : public testing::TestWithParam<ErrorCase> {};

TEST_P(XmlParseError, FailsWithItsMessageAndNoElements) {
    const ErrorCase& c = GetParam();
    CXmlDocument document;
    // A good parse comes first, so the test shows that a failed parse also drops the earlier
    // document's elements.
    ASSERT_TRUE(document.Parse("<ok/>"));
    EXPECT_FALSE(document.Parse(c.text));
    EXPECT_EQ(document.Error(), c.error);
    EXPECT_FALSE(document.IsWellFormed());
    EXPECT_FALSE(document.FindNext());
    EXPECT_EQ(document.TagName(), "");
}

// An element left open at the end, and a stray end tag, both report that no element tag was found.
// A '<' with only whitespace after it is an abrupt end. An unclosed comment, CDATA, DOCTYPE or
// processing instruction is an invalid node. An end tag is matched against the first word of the
// start tag's name.
INSTANTIATE_TEST_SUITE_P(Cases, XmlParseError, testing::Values(
    ErrorCase{"", "Element tag not found"},
    ErrorCase{"no tags at all", "Element tag not found"},
    ErrorCase{"<a>", "Element tag not found"},
    ErrorCase{"<a><b/>", "Element tag not found"},
    ErrorCase{"</a>", "Element tag not found"},
    ErrorCase{"<", "Abrupt end within tag"},
    ErrorCase{"<a>  <  \r\n", "Abrupt end within tag"},
    ErrorCase{"<\"a\">x</a>", "Tag starts with quote"},
    ErrorCase{"<a><'b'/></a>", "Tag starts with quote"},
    ErrorCase{"<!-- never closed <a/>", "Invalid node"},
    ErrorCase{"<?xml version=\"1.0\"><a/>", "Invalid node"},
    ErrorCase{"<a><![CDATA[x</a>", "Invalid node"},
    ErrorCase{"<!DOCTYPE a [ <a/>", "Invalid node"},
    ErrorCase{"<!-", "Invalid node"},
    ErrorCase{"<!", "Invalid node"},
    ErrorCase{"<a", "End of tag not found"},
    ErrorCase{"<a><b x=1", "End of tag not found"},
    ErrorCase{"<a><b></a>", "End tag does not correspond to b"},
    ErrorCase{"<Temp Path>x</Path>", "End tag does not correspond to Temp"},
    ErrorCase{"<a></a", "End tag not completed for element a"},
    ErrorCase{"<a></>", "End tag not completed for element a"},
    ErrorCase{"<a></a \">\"", "End tag not completed for element a"}));

TEST(XmlNavigation, LooksOnlyForwardAmongSiblings) {
    CXmlDocument document;
    ASSERT_TRUE(document.Parse("<r><a>1</a><b>2</b><c>3</c></r>"));
    ASSERT_TRUE(document.FindNext("r"));
    ASSERT_TRUE(document.Enter());
    EXPECT_TRUE(document.FindNext("b"));
    // FindNext only searches after the current sibling, so "a", which lies behind "b", is not
    // found and the cursor stays on "b".
    EXPECT_FALSE(document.FindNext("a"));
    EXPECT_EQ(document.Data(), "2") << "a failed lookup keeps the cursor";
    EXPECT_TRUE(document.FindNext("c"));
    EXPECT_FALSE(document.FindNext("b"));
    // Past the last sibling, named and unnamed lookups both fail and leave the cursor on "c".
    EXPECT_FALSE(document.FindNext());
    EXPECT_EQ(document.TagName(), "c");
}

TEST(XmlNavigation, EnterAndLeaveWalkTheLevels) {
    CXmlDocument document;
    // Before any Parse there is nothing to find, enter or leave.
    EXPECT_FALSE(document.FindNext()) << "never parsed";
    EXPECT_FALSE(document.Enter());
    EXPECT_FALSE(document.Leave());

    ASSERT_TRUE(document.Parse("<r><p><x>1</x></p><q>2</q></r>"));
    // After Parse the cursor sits before the root, so there is nothing to enter yet.
    EXPECT_FALSE(document.Enter()) << "no element yet";
    ASSERT_TRUE(document.FindNext("r"));
    EXPECT_FALSE(document.Leave()) << "already at the top";
    EXPECT_EQ(document.TagName(), "r");
    ASSERT_TRUE(document.Enter());
    EXPECT_EQ(document.TagName(), "") << "entered, no child chosen";
    ASSERT_TRUE(document.FindNext("p"));
    ASSERT_TRUE(document.Enter());
    ASSERT_TRUE(document.FindNext("x"));
    EXPECT_EQ(document.Data(), "1");
    ASSERT_TRUE(document.Leave());
    EXPECT_EQ(document.TagName(), "p");
    ASSERT_TRUE(document.Enter()) << "goes back to the child that was current";
    EXPECT_EQ(document.TagName(), "x");
    ASSERT_TRUE(document.Leave());
    ASSERT_TRUE(document.FindNext("q"));
    EXPECT_EQ(document.Data(), "2");
    // Leaving the first level returns to "r", and leaving again fails because r is the top.
    ASSERT_TRUE(document.Leave());
    EXPECT_EQ(document.TagName(), "r");
    EXPECT_FALSE(document.Leave());
}

TEST(XmlAttribute, ReadsValuesOfTheCurrentElement) {
    CXmlDocument document;
    ASSERT_TRUE(document.Parse(
        "<e a=\"1\" b='two' c=3 d=\"&lt;&amp;&quot;&apos;&gt;\" x=c v=/ flag value_list=\"L\" value=\"V\" "
        "s=\"a>b\">in</e>"));
    EXPECT_EQ(document.Attribute("a"), "") << "no element is current";
    ASSERT_TRUE(document.FindNext("e"));
    // Values may be double-quoted, single-quoted or unquoted, and they are entity-decoded. "v=/"
    // and the bare "flag" give empty values. Names must match whole, so "value" does not pick up
    // "value_list", and the tag name "e" is not an attribute.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"a", "1"}, {"b", "two"}, {"c", "3"}, {"d", "<&\"'>"}, {"x", "c"}, {"v", ""},
        {"flag", ""}, {"value", "V"}, {"value_list", "L"}, {"missing", ""}, {"", ""}, {"e", ""}};
    for (const auto& [name, value] : expected)
        EXPECT_EQ(document.Attribute(name), value) << name;
    EXPECT_EQ(document.Attribute("s"), "a") << "the tag ends at its first '>', even in a string";
    // What follows that '>' is read as the element's data, stray quote included.
    EXPECT_EQ(document.Data(), "b\">in");
}

TEST(XmlAttribute, OfAnEmptyElementStopsAtItsSlash) {
    CXmlDocument document;
    ASSERT_TRUE(document.Parse("<e a=1/>"));
    ASSERT_TRUE(document.FindNext());
    // In "<e a=1/>" the slash ends the unquoted value, so "a" reads "1".
    EXPECT_EQ(document.Attribute("a"), "1");
}

TEST(XmlRobustness, DeepNestingParsesWithoutRecursion) {
    // The size of this depth is what shows that parsing does not recurse per level.
    constexpr int kDepth = 200000;
    std::string text;
    for (int i = 0; i < kDepth; ++i)
        text += "<d>";
    text += "core";
    for (int i = 0; i < kDepth; ++i)
        text += "</d>";
    CXmlDocument document;
    ASSERT_TRUE(document.Parse(text)) << document.Error();
    ASSERT_TRUE(document.FindNext("d"));
    // Goes down one level per iteration until it reaches the innermost element.
    for (int i = 1; i < kDepth; ++i)
        ASSERT_TRUE(document.Enter() && document.FindNext("d")) << i;
    EXPECT_EQ(document.Data(), "core");

    // Cutting the last four characters removes the outermost "</d>", and the unclosed root is
    // reported as no element tag found.
    text.resize(text.size() - 4);
    EXPECT_FALSE(document.Parse(text));
    EXPECT_EQ(document.Error(), "Element tag not found");
}

// A readable mapping of zero pages, large enough to exceed the position range.
class ZeroPages {
public:
    // An anonymous, private, read-only mapping with MAP_NORESERVE gives a large view of zero bytes
    // without reserving memory for it.
    explicit ZeroPages(std::size_t size)
        : size_(size),
          data_(mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0)) {}
    // Only a mapping that succeeded is unmapped.
    ~ZeroPages() {
        if (data_ != MAP_FAILED)
            munmap(data_, size_);
    }
    // Copies are deleted, so one range is never unmapped twice.
    ZeroPages(const ZeroPages&) = delete;
    ZeroPages& operator=(const ZeroPages&) = delete;
    bool Ok() const { return data_ != MAP_FAILED; }
    std::string_view View() const { return {static_cast<const char*>(data_), size_}; }

private:
    std::size_t size_;
    void* data_;
};

TEST(XmlRobustness, RefusesTextsBeyondThePositionRange) {
    // INT_MAX / 2 + 1 is 1073741824 bytes. The view is all zero bytes, so only the size check can
    // reject it.
    const ZeroPages pages(static_cast<std::size_t>(INT_MAX / 2) + 1);
    ASSERT_TRUE(pages.Ok());
    CXmlDocument document;
    ASSERT_TRUE(document.Parse("<a/>"));
    // The refused text also clears the earlier document: it is no longer well formed and Text is
    // empty.
    EXPECT_FALSE(document.Parse(pages.View()));
    EXPECT_EQ(document.Error(), "Document too large");
    EXPECT_FALSE(document.IsWellFormed());
    EXPECT_EQ(document.Text(), "");
}

TEST(XmlRobustness, ParsesItsOwnText) {
    CXmlDocument document;
    ASSERT_TRUE(document.Parse("<a><b>x</b></a>"));
    // The argument is the text the document itself holds, and the new parse replaces it.
    ASSERT_TRUE(document.Parse(document.Text()));
    EXPECT_EQ(DataAt(document, {"a", "b"}), "x");
}

TEST(XmlRobustness, ManyElementsOutgrowThePresizedIndex) {
    // Elements much shorter than 64 characters make the index grow several times.
    constexpr int kCount = 5000;
    std::string text = "<r>";
    for (int i = 0; i < kCount; ++i)
        text += "<i>" + std::to_string(i) + "</i>";
    text += "</r>";
    CXmlDocument document;
    ASSERT_TRUE(document.Parse(text));
    ASSERT_TRUE(document.FindNext("r"));
    ASSERT_TRUE(document.Enter());
    for (int i = 0; i < kCount; ++i) {
        ASSERT_TRUE(document.FindNext("i")) << i;
        ASSERT_EQ(document.Data(), std::to_string(i));
    }
    // There is no sibling after the 5000th element.
    EXPECT_FALSE(document.FindNext());
}

TEST(XmlRoundTrip, WriterReproducesAHandWrittenDocument) {
    // The text covers a prolog, a comment, tag names containing a space, an empty element,
    // entities including an unknown one, and CDATA.
    const std::string handWritten =
        "<?xml version=\"1.0\"?>\r\n"
        "<!-- settings -->\r\n"
        "<briodvd>\r\n"
        "<Preference File>/home/u/referenceFile.xml</Preference File>\r\n"
        "<Temp Path>c:\\x</Temp Path>\r\n"
        "<empty/>\r\n"
        "<brioslideshows>\r\n"
        "<slideshow><name>1 &lt; 2 &amp;&foo; 3</name><cover index>0</cover index>\r\n"
        "<pic><note><![CDATA[<raw> & stays]]></note></pic>\r\n"
        "</slideshow>\r\n"
        "</brioslideshows>\r\n"
        "</briodvd>\r\n";
    CXmlDocument original;
    ASSERT_TRUE(original.Parse(handWritten)) << original.Error();
    // The outline keeps only the first word of each tag name, along with the decoded data;
    // elements with children have empty data.
    const std::vector<XmlOutlineItem> outline = Outline(original);
    const std::vector<XmlOutlineItem> expected = {
        {0, "briodvd", ""}, {1, "Preference", "/home/u/referenceFile.xml"}, {1, "Temp", "c:\\x"},
        {1, "empty", ""}, {1, "brioslideshows", ""}, {2, "slideshow", ""},
        {3, "name", "1 < 2 &&foo; 3"}, {3, "cover", "0"}, {3, "pic", ""},
        {4, "note", "<raw> & stays"}};
    ASSERT_EQ(outline, expected);

    // The outline is written back with the writer, and the writer's text is reparsed from scratch.
    CXmlDocument written = Rebuild(outline);
    CXmlDocument reread;
    ASSERT_TRUE(reread.Parse(written.Text())) << reread.Error() << "\n" << written.Text();
    EXPECT_EQ(Outline(reread), expected);
    EXPECT_EQ(Outline(written), expected) << "the writer's own index agrees with a fresh parse";
}

}  // namespace
