/*
 * Tests CXmlDocument::LoadFile, which reads a file from disk, turns UTF-16 little-endian text that
 * starts with a byte-order mark into UTF-8, and parses the result. Each test writes its files into
 * its own TempFolder. Parameterised suites cover malformed UTF-16 sequences and the check that
 * refuses a file whose text is much shorter than its size in bytes. The remaining tests check the
 * error text left after a failed load.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <string>

#include "support/TempFolder.h"
#include "xml/CXmlDocument.h"

namespace {

using namespace std::string_literals;

// UTF-16 little-endian bytes of code units.
std::string Utf16Le(std::u16string_view units) {
    // Each code unit gives its low byte, then its high byte. Characters beyond U+FFFF arrive
    // already split into surrogate pairs by the u"" literal.
    std::string bytes;
    for (const char16_t unit : units) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

// The byte-order mark for UTF-16 little-endian.
const std::string kBom = "\xFF\xFE";

std::string DataOfRoot(CXmlDocument& document) {
    // Returns the data of the first top-level element, or a marker when there is none.
    return document.FindNext() ? document.Data() : "<no root>";
}

TEST(XmlLoadFile, ConvertsUtf16ToUtf8) {
    TempFolder folder;
    // u+00FC, u+65E5 and u+1F600 (a surrogate pair) take two, three and four UTF-8 bytes.
    const std::string path =
        folder.Write("profile.xml", kBom + Utf16Le(u"<a>\u00FCber \u65E5 \U0001F600</a>\r\n"));
    CXmlDocument document;
    ASSERT_TRUE(document.LoadFile(path)) << document.Error();
    EXPECT_EQ(DataOfRoot(document), "\xC3\xBC" "ber \xE6\x97\xA5 \xF0\x9F\x98\x80");
    // Text returns the whole converted document, including the line end after the root.
    EXPECT_EQ(document.Text(), "<a>\xC3\xBC" "ber \xE6\x97\xA5 \xF0\x9F\x98\x80</a>\r\n");
}

struct Utf16Case {
    std::string label;
    std::string bytes;  // after the byte-order mark
    std::string data;
};

// Test names and failure output show the label rather than the raw bytes.
void PrintTo(const Utf16Case& c, std::ostream* out) { *out << testing::PrintToString(c.label); }

class XmlLoadUtf16 : public testing::TestWithParam<Utf16Case> {};

TEST_P(XmlLoadUtf16, ReplacesWhatIsNoCharacter) {
    TempFolder folder;
    CXmlDocument document;
    ASSERT_TRUE(document.LoadFile(folder.Write("f.xml", kBom + GetParam().bytes))) << document.Error();
    EXPECT_EQ(DataOfRoot(document), GetParam().data);
}

// A lone or unpaired surrogate becomes U+FFFD, which is EF BF BD in UTF-8. A high surrogate or an
// odd byte at the very end is dropped, and a zero code unit ends the text.
INSTANTIATE_TEST_SUITE_P(Cases, XmlLoadUtf16, testing::Values(
    Utf16Case{"LoneHighSurrogate", Utf16Le(u"<a>") + "\x00\xD8"s + Utf16Le(u"x</a>"), "\xEF\xBF\xBDx"},
    Utf16Case{"HighSurrogateAtTheEnd", Utf16Le(u"<a>x</a>") + "\x00\xD8"s, "x"},
    Utf16Case{"LoneLowSurrogate", Utf16Le(u"<a>") + "\x00\xDC"s + Utf16Le(u"</a>"), "\xEF\xBF\xBD"},
    Utf16Case{"OddTrailingByte", Utf16Le(u"<a>x</a>") + "A", "x"},
    Utf16Case{"StopsAtZeroUnit", Utf16Le(u"<a>x</a>") + "\0\0"s + Utf16Le(u"<b>"), "x"}),
    [](const testing::TestParamInfo<Utf16Case>& param) { return param.param.label; });

struct LengthCase {
    std::string label;
    std::string bytes;
    bool loads;
};

void PrintTo(const LengthCase& c, std::ostream* out) { *out << testing::PrintToString(c.label); }

class XmlLoadLength : public testing::TestWithParam<LengthCase> {};

TEST_P(XmlLoadLength, RefusesTextMuchShorterThanTheFile) {
    TempFolder folder;
    CXmlDocument document;
    // The load result must match whether the case is expected to load at all.
    EXPECT_EQ(document.LoadFile(folder.Write("f.xml", GetParam().bytes)), GetParam().loads);
    if (GetParam().loads) {
        EXPECT_EQ(DataOfRoot(document), "x");
    }
}

// "<a>x</a>" is 8 characters: a file of 57 bytes passes (57 / 2 - 20 = 8), one of 58 does not.
INSTANTIATE_TEST_SUITE_P(Cases, XmlLoadLength, testing::Values(
    LengthCase{"PlainText", "<a>x</a>", true},
    LengthCase{"ZeroThenJunkAtTheLimit", "<a>x</a>\0"s + std::string(48, 'j'), true},
    LengthCase{"ZeroThenJunkBeyondTheLimit", "<a>x</a>\0"s + std::string(49, 'j'), false},
    LengthCase{"Utf16WithoutMark", Utf16Le(u"<a>x</a><!-- a comment long enough to count -->"), false}),
    [](const testing::TestParamInfo<LengthCase>& param) { return param.param.label; });

// A missing path, a directory and an empty file all fail. Only the last call's error is checked,
// and for the empty file it is the parser's message for finding no element.
TEST(XmlLoadFile, FailsOnWhatIsNoReadableFile) {
    TempFolder folder;
    CXmlDocument document;
    EXPECT_FALSE(document.LoadFile(folder / "missing.xml"));
    EXPECT_FALSE(document.LoadFile(folder.Path().string()));
    EXPECT_FALSE(document.LoadFile(folder.Write("empty.xml", "")));
    EXPECT_EQ(document.Error(), "Element tag not found");
}

TEST(XmlLoadFile, RefusesFilesBeyondThePositionRangeWithoutReadingThem) {
    TempFolder folder;
    const std::string path = folder.Write("huge.xml", "<a>x</a>");
    // The file is extended to one byte past INT_MAX without writing data, so it can only be
    // refused by its size.
    std::filesystem::resize_file(path, static_cast<std::uintmax_t>(INT_MAX) + 1);  // sparse
    CXmlDocument document;
    EXPECT_FALSE(document.LoadFile(path));
    EXPECT_EQ(document.Error(), "Document too large");
}

}  // namespace
