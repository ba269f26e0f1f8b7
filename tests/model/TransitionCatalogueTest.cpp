/*
 * Tests CTransitionCatalogue, the table of transition types and their parameters kept in the
 * reference file's EFFECT_SETS block. WrittenReference and ReadReference wrap the catalogue in a
 * small reference document with a RunTimes element and leave the cursor on it before WriteXml or
 * ReadXml. The cases cut, repeat or move entries of a written text with EntryText. Any read that
 * is not exactly one entry per row, in row order, must fail and leave the defaults.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/CTransitionCatalogue.h"
#include "xml/CXmlDocument.h"

namespace {

std::string WrittenReference(const CTransitionCatalogue& catalogue) {
    CXmlDocument document;
    // Parsing an empty text gives an empty document for the siblings to be added to.
    document.Parse("");
    document.AddSibling("reference", "");
    document.Enter();
    document.AddSibling("RunTimes", "3");
    catalogue.WriteXml(document);
    return document.Text();
}

bool ReadReference(CTransitionCatalogue& catalogue, const std::string& text) {
    CXmlDocument document;
    EXPECT_TRUE(document.Parse(text));
    document.FindNext("reference");
    document.Enter();
    // The cursor stays on RunTimes, the element the written catalogue follows.
    document.FindNext("RunTimes");
    return catalogue.ReadXml(document);
}

bool HoldsDefaults(const CTransitionCatalogue& catalogue) {
    const CTransitionCatalogue defaults("/data");
    for (int row = 0; row < kCatalogueRowCount; ++row) {
        if (catalogue.GetEntry(row).type != defaults.GetEntry(row).type)
            return false;
        for (int i = 0; i < defaults.GetEntry(row).ParamCount(); ++i)
            if (catalogue.GetEntry(row).Param(i) != defaults.GetEntry(row).Param(i))
                return false;
    }
    // Every row's type and parameters match a fresh catalogue, and there are no extra rows.
    return catalogue.EntryCount() == kCatalogueRowCount;
}

// The written text of one entry, to cut out, repeat or swap.
std::string EntryText(const std::string& text, int row) {
    std::size_t start = 0;
    // Each search starts at start + 1, so each pass finds the next entry; row 0 is the first,
    // since the text begins with <reference>.
    for (int i = 0; i <= row; ++i)
        start = text.find("<TRANSITION_EFFECT_SETTING", start + 1);
    std::size_t end = text.find("<TRANSITION_EFFECT_SETTING", start + 1);
    // The last entry ends where the EFFECT_SETS block closes.
    if (end == std::string::npos)
        end = text.find("</EFFECT_SETS>");
    return text.substr(start, end - start);
}

}  // namespace

TEST(TransitionCatalogue, DefaultContentAndCovers) {
    const CTransitionCatalogue catalogue("/usr/share/vistamo");
    ASSERT_EQ(catalogue.EntryCount(), 19);
    EXPECT_EQ(catalogue.GetEntry(0).type, TRANSITION_RANDOM);
    // Row 0 is the random transition and row r holds type r - 1.
    for (int row = 1; row < 19; ++row)
        EXPECT_EQ(catalogue.GetEntry(row).type, row - 1);
    // Cover images are files under the data folder's EffectCover folder, one name per row.
    EXPECT_EQ(catalogue.GetCoverPath(0), "/usr/share/vistamo/EffectCover/random.jpg");
    EXPECT_EQ(catalogue.GetCoverPath(1), "/usr/share/vistamo/EffectCover/alpha.jpg");
    EXPECT_EQ(catalogue.GetCoverPath(7), "/usr/share/vistamo/EffectCover/diagonalsweep.jpg");
    EXPECT_TRUE(HoldsDefaults(catalogue));
}

TEST(TransitionCatalogue, ReadsBackWhatItWrote) {
    CTransitionCatalogue edited("/data");
    edited.GetEntry(CatalogueRowOfType(TRANSITION_BLIND)).SetParam(1, 5);
    edited.GetEntry(CatalogueRowOfType(TRANSITION_WIPE)).SetParam(1, 0);
    edited.GetEntry(CatalogueRowOfType(TRANSITION_SWEEP)).SetParam(0, 3);
    const std::string text = WrittenReference(edited);

    CTransitionCatalogue read("/data");
    ASSERT_TRUE(ReadReference(read, text));
    EXPECT_EQ(read.GetEntry(CatalogueRowOfType(TRANSITION_BLIND)).Param(1), 5);
    EXPECT_EQ(read.GetEntry(CatalogueRowOfType(TRANSITION_WIPE)).Param(1), 0);
    EXPECT_EQ(read.GetEntry(CatalogueRowOfType(TRANSITION_SWEEP)).Param(0), 3);
    // Writing what was read gives the same text character for character.
    EXPECT_EQ(WrittenReference(read), text);
}

TEST(TransitionCatalogue, AnythingButOneEntryPerRowRestoresTheDefaults) {
    CTransitionCatalogue edited("/data");
    edited.GetEntry(CatalogueRowOfType(TRANSITION_BLIND)).SetParam(1, 5);
    const std::string good = WrittenReference(edited);
    auto without = [&](int row) {
        std::string text = good;
        const std::string entry = EntryText(good, row);
        return text.erase(text.find(entry), entry.size());
    };
    auto with = [&](int row, const std::string& extra) {
        std::string text = good;
        return text.insert(text.find(EntryText(good, row)), extra);
    };
    const std::string alphaEntry = EntryText(good, 1);
    // Moving the Alpha entry, row 1, to just before row 3 keeps 19 entries but breaks the order.
    std::string swapped = without(1);
    swapped.insert(swapped.find(EntryText(good, 3)), alphaEntry);
    // Alpha goes in before row 2 and row 3 is removed, so the count stays 19 with one type twice
    // and another missing.
    std::string duplicated = with(2, alphaEntry);
    duplicated.erase(duplicated.find(EntryText(good, 3)), EntryText(good, 3).size());

    struct Case {
        const char* what;
        std::string text;
    };
    // Each case is a variant of the good text except the last, which has no EFFECT_SETS element at
    // all.
    const Case cases[] = {
        {"18 entries", without(18)},
        {"20 entries", with(18, EntryText(good, 18))},
        {"a type twice and another missing", duplicated},
        {"rows out of order", swapped},
        {"unknown NAME", with(5, "<TRANSITION_EFFECT_SETTING NAME=\"TRANSITION_EFFECT_SWIRL\"/>\r\n")},
        {"missing parameter", with(5, "<TRANSITION_EFFECT_SETTING NAME=\"TRANSITION_EFFECT_ZOOM\"/>\r\n")},
        {"no EFFECT_SETS", "<reference>\r\n<RunTimes>3</RunTimes>\r\n</reference>\r\n"},
    };
    for (const Case& c : cases) {
        CTransitionCatalogue catalogue("/data");
        // A good read first puts the Blind edit in place, so passing HoldsDefaults afterwards
        // shows the failed read reset the catalogue rather than keeping the earlier values.
        ASSERT_TRUE(ReadReference(catalogue, good));
        EXPECT_FALSE(ReadReference(catalogue, c.text)) << c.what;
        EXPECT_TRUE(HoldsDefaults(catalogue)) << c.what;
    }
}
