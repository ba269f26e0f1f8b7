/*
 * Tests the tip-of-the-day dialog, which reads Tips.txt from a temporary folder. Tips show one per
 * Next click and wrap back to the first after the last. Comment lines, indented lines and empty
 * lines are not tips. Tab-separated fields on a line give the header, the footer and a picture
 * number. SettingsStore keeps the position between openings and resets it when the stored file
 * time differs. A missing file shows an "Oops!" message, and the close button stores the
 * show-at-start-up flag.
 */
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <filesystem>
#include <fstream>

#include "UiFixture.h"
#include "platform/SettingsStore.h"
#include "ui/dialogs/TipOfTheDayDialog.h"

namespace {

class TipOfTheDayTest : public UiFixture {
protected:
    // Writes in binary mode so no newline translation happens and the tab separators reach the
    // parser exactly as given.
    void WriteTips(const std::string& text) { std::ofstream(tips / "Tips.txt", std::ios::binary) << text; }

    struct Shown {
        std::string header, text, footer;
    };
    // Reads the header, text and footer labels as standard strings so whole tips compare in one
    // place.
    static Shown Of(const TipOfTheDayDialog& dialog) {
        return {dialog.Header()->text().toStdString(), dialog.Text()->text().toStdString(),
                dialog.Footer()->text().toStdString()};
    }

    TempFolder tips;
};

TEST_F(TipOfTheDayTest, ShowsTipsInTurnSkippingCommentsAndGoingRound) {
    // By the expected table, the tips here are "One", "Two" and "Three". The line starting with
    // ';', the indented lines and the empty line are all passed over, and "Two" carries its own
    // header, footer and picture field 3.
    WriteTips("; comment\n first skipped\nOne\n\tskipped too\nTwo\tHeader two\tFooter two\t3\n\nThree\n");
    const struct {
        const char* header;
        const char* text;
        const char* footer;
    } expected[] = {
        {"Did you know...", "One", ""},
        {"Header two", "Two", "Footer two"},
        {"Did you know...", "Three", ""},
        {"Did you know...", "One", ""},  // round to the start
    };
    TipOfTheDayDialog dialog(tips.Path().string());
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        if (i > 0)
            dialog.NextButton()->click();
        const Shown shown = Of(dialog);
        EXPECT_EQ(shown.header, expected[i].header) << i;
        EXPECT_EQ(shown.text, expected[i].text) << i;
        EXPECT_EQ(shown.footer, expected[i].footer) << i;
    }
    // A line without tabs gets the default header, and the fourth tab-separated field is parsed as
    // the picture number.
    EXPECT_EQ(TipsFile::Parse("Only text").header, "Did you know...");
    EXPECT_EQ(TipsFile::Parse("a\tb\tc\t7").picture, 7);
}

TEST_F(TipOfTheDayTest, EachOpeningGoesOnAndANewerFileStartsAtItsFirstTip) {
    WriteTips("One\nTwo\nThree\n");
    { TipOfTheDayDialog first(tips.Path().string()); }
    { EXPECT_EQ(Of(TipOfTheDayDialog(tips.Path().string())).text, "Two"); }
    // A stored timestamp that no longer matches the rewritten file makes the next opening start
    // from that file's first tip.
    SettingsStore::SetValue(TipOfTheDayDialog::kTimeStampKey, "an older time");
    WriteTips("New one\nNew two\n");
    EXPECT_EQ(Of(TipOfTheDayDialog(tips.Path().string())).text, "New one");
}

TEST_F(TipOfTheDayTest, AMissingFileSaysOopsAndTheCheckBoxStoresTheFlag) {
    TipOfTheDayDialog dialog(tips.Path().string());
    EXPECT_EQ(Of(dialog).header, "Oops!");
    EXPECT_EQ(Of(dialog).text, "Tips file does not exist in the prescribed directory");
    // With no file to read, Next stays disabled, and the box starts unchecked.
    EXPECT_FALSE(dialog.NextButton()->isEnabled());
    EXPECT_EQ(dialog.ShowTips()->text(), "&Show Tips on StartUp");
    EXPECT_FALSE(dialog.ShowTips()->isChecked());
    for (const bool show : {true, false}) {
        dialog.ShowTips()->setChecked(show);
        // The close button is found by its object name. Each click stores the check box state as
        // "1" or "0", and ShowAtStartUp reads it back.
        dialog.findChild<QPushButton*>("CloseButton")->click();
        EXPECT_EQ(SettingsStore::Value(TipOfTheDayDialog::kShowTipsKey), show ? "1" : "0");
        EXPECT_EQ(TipOfTheDayDialog::ShowAtStartUp(), show);
    }
    // With no file the position key is never written, so the fallback "none" comes back.
    EXPECT_EQ(SettingsStore::Value(TipOfTheDayDialog::kFilePosKey, "none"), "none");
}

}  // namespace
