/*
 * Parameterised tests check the settings dialog of each concrete transition type against a table.
 * For each type the table gives the window title, a radio group or numeric list per parameter, and
 * the control ids of OK, Cancel, Random and Default. Each test builds a fresh record from the
 * transition table and opens the dialog on it. It then compares what the controls show with the
 * record's values, and checks that only OK writes back. Random draws come from a script set on
 * RandomSource, which is cleared after each test. The last tests check individual records and the
 * modal run of ShowSettingsDialog.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "UiApplication.h"
#include "model/CTransitionSetting.h"
#include "model/TransitionTable.h"
#include "platform/RandomSource.h"
#include "ui/dialogs/TransitionSettingsDialog.h"

namespace {

// One parameter as the user sees it: radio labels by value (value = position), or a list range.
struct ParamView {
    // Radio labels in value order; an empty list marks the parameter as a numeric list instead.
    std::vector<std::string> labels;
    // Inclusive bounds of a numeric list, e.g. List(4, 10) has the 7 entries "4" to "10".
    int first = 0;
    int last = 0;
};

struct DialogCase {
    int type;
    std::string title;
    std::vector<ParamView> params;
    std::vector<int> buttonIds;  // OK, Cancel, Random, Default
};

// Leaves first and last at 0, which the tests ignore whenever labels are present.
ParamView Radios(std::vector<std::string> labels) { return {std::move(labels)}; }
ParamView List(int first, int last) { return {{}, first, last}; }
// Yes/No groups list "Yes" (value 1) first.
ParamView YesNo() { return {{"No", "Yes"}}; }

// Built once on first call. CoverEveryTypeButRandom checks that the types it lists are exactly 0
// to kConcreteTransitionCount - 1, each appearing once.
const std::vector<DialogCase>& Cases() {
    static const std::vector<DialogCase> cases{
        {TRANSITION_ALPHA, "Transition Alpha Setting", {Radios({"Normal", "Fade to white", "Fade to black"})},
         {1, 2, 1001, 1203}},
        {TRANSITION_ACCORDION, "Transition Accordion Setting", {Radios({"Left to right", "Right to left"})},
         {3, 4, 1207, 1208}},
        {TRANSITION_BLIND, "Transition Blinds Setting", {Radios({"Left to right", "Right to left"}), List(4, 10)},
         {1, 2, 1211, 1212}},
        {TRANSITION_CIRCLE, "Transition Circle Setting", {Radios({"Small to big", "Big to small"}), List(1, 80)},
         {1, 2, 1216, 1217}},
        {TRANSITION_CUBE_FLY, "Transition Cube Fly Setting",
         {Radios({"Bottom to up", "Up to bottom", "Left to right", "Right to left"})}, {1, 2, 1223, 1224}},
        {TRANSITION_DOOR, "Transition Door Setting", {Radios({"Open door", "Close Door"})}, {1226, 1227, 1225, 1228}},
        {TRANSITION_FLIP, "Transition Flip Setting", {Radios({"Vertical", "Horizontal"})}, {1234, 1235, 1233, 1236}},
        {TRANSITION_FLY, "Transition Fly Setting", {Radios({"Fly in", "Fly out"})}, {1238, 1239, 1237, 1240}},
        {TRANSITION_POLYGON, "Transition Polygon Setting", {List(3, 9), Radios({"Fly in", "Fly out"})},
         {1, 2, 1246, 1247}},
        {TRANSITION_ROTATE_IN, "Transition Rotate Setting", {Radios({"Closewise", "Anti-Closewise"})},
         {1249, 1250, 1248, 1251}},
        {TRANSITION_SHUTTER, "Transition Shutter Setting", {Radios({"Vertical", "Horizontal"}), List(1, 80)},
         {1, 2, 1254, 1255}},
        {TRANSITION_SPIN, "Transition Spin Setting", {Radios({"Closewise", "Anti-Closewise"})},
         {1260, 1261, 1259, 1262}},
        {TRANSITION_TWIST, "Transition Twist Setting", {Radios({"Left to right", "Right to left"})},
         {1266, 1267, 1265, 1268}},
        {TRANSITION_WIPE, "Transition Wipe Setting",
         {Radios({"Left to right", "Right to left", "Bottom to up", "Up to bottom"}), YesNo()},
         {1276, 1277, 1275, 1278}},
        {TRANSITION_ZOOM, "Transition Zoom Setting", {Radios({"Zoom in", "Zoom out"})}, {1282, 1283, 1281, 1284}},
        {TRANSITION_SWEEP, "Transition Sweep Setting",
         {Radios({"Left to right", "Right to left", "Bottom to up", "Up to bottom"}), List(1, 80)},
         {1, 2, 1287, 1288}},
        {TRANSITION_DIAGONAL_SWEEP, "Transition Diagonal Sweep Setting",
         {Radios({"Left to right", "Right to left"}), List(1, 80)}, {1, 2, 1292, 1293}},
        {TRANSITION_CLOCK, "Transition Clock Setting", {Radios({"1 Finger", "2 Fingers", "4 Fingers"}), YesNo()},
         {1, 2, 1297, 1298}},
    };
    return cases;
}

// Reads the record's parameters in index order, so whole records compare as one vector.
std::vector<int> Values(const CTransitionSetting& record) {
    std::vector<int> values;
    for (int i = 0; i < record.ParamCount(); ++i)
        values.push_back(record.Param(i));
    return values;
}

// What the dialog's controls show: the checked radio's label or the list's text, per parameter.
std::vector<std::string> Shown(const TransitionSettingsDialog& dialog, const DialogCase& c) {
    // For a radio parameter, the labels of all checked buttons are joined. Two checked buttons or
    // none therefore fail an exact comparison with one expected label.
    std::vector<std::string> shown;
    for (int p = 0; p < int(c.params.size()); ++p) {
        if (c.params[p].labels.empty()) {
            shown.push_back(dialog.List(p)->currentText().toStdString());
            continue;
        }
        std::string checked;
        for (int v = 0; v < int(c.params[p].labels.size()); ++v)
            if (dialog.ChoiceButton(p, v)->isChecked())
                checked += dialog.ChoiceButton(p, v)->text().toStdString();
        shown.push_back(checked);
    }
    return shown;
}

class TransitionSettingsDialogTest : public testing::TestWithParam<DialogCase> {
protected:
    // Parameterised tests use no UI fixture, so a QApplication must exist before any widget is
    // made.
    void SetUp() override { EnsureUiApplication(); }
    // Drops any scripted draws left unused, so they cannot reach the next case.
    void TearDown() override { RandomSource::ClearScript(); }

    QPushButton* Button(TransitionSettingsDialog& dialog, int which) {
        // which indexes buttonIds: 0 OK, 1 Cancel, 2 Random, 3 Default. qobject_cast yields null
        // when the control is not a push button, which the tests assert against.
        return qobject_cast<QPushButton*>(dialog.Control(GetParam().buttonIds[which]));
    }

    // A new record of the case's type for every test, so values set by one test never reach
    // another.
    std::unique_ptr<CTransitionSetting> record = TransitionTypeOf(GetParam().type).make(false);
};

// Sorting the case types and comparing them with 0, 1, … kConcreteTransitionCount - 1 proves every
// one of those types has exactly one case.
TEST(TransitionSettingsDialogCases, CoverEveryTypeButRandom) {
    std::vector<int> types;
    for (const DialogCase& c : Cases())
        types.push_back(c.type);
    std::sort(types.begin(), types.end());
    std::vector<int> expected(kConcreteTransitionCount);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(types, expected);
}

TEST_P(TransitionSettingsDialogTest, ShowsTheTitleLabelsListAndButtonsOfItsType) {
    const DialogCase& c = GetParam();
    TransitionSettingsDialog dialog(*record);
    EXPECT_EQ(dialog.windowTitle().toStdString(), c.title);
    ASSERT_EQ(record->ParamCount(), int(c.params.size()));
    for (int p = 0; p < int(c.params.size()); ++p) {
        const ParamView& view = c.params[p];
        if (view.labels.empty()) {
            ASSERT_NE(dialog.List(p), nullptr);
            // List(1, 80), for instance, must hold 80 items reading "1" to "80" in order.
            ASSERT_EQ(dialog.List(p)->count(), view.last - view.first + 1);
            for (int i = 0; i < dialog.List(p)->count(); ++i)
                EXPECT_EQ(dialog.List(p)->itemText(i), QString::number(view.first + i));
            continue;
        }
        for (int v = 0; v < int(view.labels.size()); ++v) {
            QRadioButton* button = dialog.ChoiceButton(p, v);
            ASSERT_NE(button, nullptr) << c.title << " " << v;
            EXPECT_EQ(button->text().toStdString(), view.labels[v]);
            EXPECT_EQ(button->accessibleName().toStdString(), view.labels[v]);
        }
        // The position one past the last label must have no button, so a type shows no extra
        // choices.
        EXPECT_EQ(dialog.ChoiceButton(p, int(view.labels.size())), nullptr);
    }
    const char* const texts[] = {"OK", "Cancel", "Random", "Default"};
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(Button(dialog, i), nullptr) << c.title << " " << texts[i];
        EXPECT_EQ(Button(dialog, i)->text(), texts[i]);
    }
    // Only buttons, combo boxes and group boxes are checked; each of them needs both an object
    // name and an accessible name.
    for (QWidget* child : dialog.findChildren<QWidget*>()) {
        if (!qobject_cast<QAbstractButton*>(child) && !qobject_cast<QComboBox*>(child) &&
            !qobject_cast<QGroupBox*>(child))
            continue;
        EXPECT_FALSE(child->objectName().isEmpty()) << c.title;
        EXPECT_FALSE(child->accessibleName().isEmpty()) << c.title << " " << child->objectName().toStdString();
    }
}

TEST_P(TransitionSettingsDialogTest, OpensOnTheRecordsValuesAndOkStoresWhatTheControlsShow) {
    const DialogCase& c = GetParam();
    // The last value of every parameter: no type has it as its default everywhere.
    for (int p = 0; p < record->ParamCount(); ++p)
        record->SetParam(p, record->Info().params[p].maxValue);
    TransitionSettingsDialog dialog(*record);
    std::vector<std::string> expected;
    for (const ParamView& view : c.params)
        expected.push_back(view.labels.empty() ? std::to_string(view.last) : view.labels.back());
    EXPECT_EQ(Shown(dialog, c), expected);

    // The user picks the first entry of every control, then OK.
    for (int p = 0; p < record->ParamCount(); ++p) {
        if (c.params[p].labels.empty())
            dialog.List(p)->setCurrentIndex(0);
        else
            dialog.ChoiceButton(p, 0)->click();
    }
    Button(dialog, 0)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    std::vector<int> firsts;
    for (const ParamView& view : c.params)
        firsts.push_back(view.labels.empty() ? view.first : 0);
    EXPECT_EQ(Values(*record), firsts);
}

TEST_P(TransitionSettingsDialogTest, RandomAndDefaultChangeOnlyTheControlsAndCancelKeepsTheRecord) {
    const DialogCase& c = GetParam();
    // Fixing the first two parameters at their minimums gives known record values, which Random
    // and Default must leave untouched.
    record->SetParam(0, record->Info().params[0].minValue);
    if (record->ParamCount() > 1)
        record->SetParam(1, record->Info().params[1].minValue);
    const std::vector<int> before = Values(*record);
    TransitionSettingsDialog dialog(*record);

    // The first parameter is drawn first; the top draw reaches each range's last value.
    RandomSource::Script({32767, 32767});
    Button(dialog, 2)->click();
    for (int p = 0; p < record->ParamCount(); ++p)
        EXPECT_EQ(dialog.ShownValue(p), record->Info().params[p].maxValue) << c.title << " " << p;
    // Random moves only the controls; the record keeps its values until OK.
    EXPECT_EQ(Values(*record), before);

    Button(dialog, 3)->click();
    for (int p = 0; p < record->ParamCount(); ++p)
        EXPECT_EQ(dialog.ShownValue(p), record->Info().params[p].defaultValue) << c.title << " " << p;
    EXPECT_EQ(Values(*record), before);

    // Cancel rejects the dialog and the record keeps the values it opened with.
    Button(dialog, 1)->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(Values(*record), before);
}

// Test names are the type's name with spaces removed, since gtest parameter names may not contain
// spaces.
INSTANTIATE_TEST_SUITE_P(AllTypes, TransitionSettingsDialogTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<DialogCase>& test) {
                             std::string name(TransitionTypeOf(test.param.type).name);
                             std::erase(name, ' ');
                             return name;
                         });

TEST(TransitionSettingsDialogExamples, OpenOnTheirRecordsAndDefaultShowsTheTypesDefaults) {
    EnsureUiApplication();
    auto blinds = TransitionTypeOf(TRANSITION_BLIND).make(false);
    // 10 is the top of Blinds' 4..10 list, so the list must select its final index.
    blinds->SetParam(1, 10);
    TransitionSettingsDialog blindsDialog(*blinds);
    EXPECT_EQ(blindsDialog.List(1)->currentText(), "10");
    EXPECT_EQ(blindsDialog.List(1)->currentIndex(), blindsDialog.List(1)->count() - 1);

    auto shutter = TransitionTypeOf(TRANSITION_SHUTTER).make(false);
    shutter->SetParam(1, 80);
    // 80 is the top of Shutter's 1..80 list.
    EXPECT_EQ(TransitionSettingsDialog(*shutter).List(1)->currentText(), "80");

    auto clock = TransitionTypeOf(TRANSITION_CLOCK).make(false);
    // Both parameters at 0 check the first button of each group.
    clock->SetParam(0, 0);
    clock->SetParam(1, 0);
    TransitionSettingsDialog clockDialog(*clock);
    EXPECT_TRUE(clockDialog.ChoiceButton(0, 0)->isChecked());
    EXPECT_TRUE(clockDialog.ChoiceButton(1, 0)->isChecked());
    // Clock's defaults show as value 2 ("4 Fingers") and value 1 ("Yes"), and the previously
    // checked first buttons clear.
    clockDialog.ShowDefaultValues();
    EXPECT_EQ(clockDialog.ChoiceButton(0, 2)->text(), "4 Fingers");
    EXPECT_TRUE(clockDialog.ChoiceButton(0, 2)->isChecked());
    EXPECT_FALSE(clockDialog.ChoiceButton(0, 0)->isChecked());
    EXPECT_EQ(clockDialog.ChoiceButton(1, 1)->text(), "Yes");
    EXPECT_TRUE(clockDialog.ChoiceButton(1, 1)->isChecked());
    EXPECT_FALSE(clockDialog.ChoiceButton(1, 0)->isChecked());

    auto fly = TransitionTypeOf(TRANSITION_FLY).make(false);
    fly->SetParam(0, 0);
    TransitionSettingsDialog flyDialog(*fly);
    flyDialog.ShowDefaultValues();
    EXPECT_EQ(flyDialog.ChoiceButton(0, 1)->text(), "Fly out");
    EXPECT_TRUE(flyDialog.ChoiceButton(0, 1)->isChecked());
    // ShowDefaultValues changes only the controls; the record's parameter stays 0.
    EXPECT_EQ(fly->Param(0), 0);
}

TEST(ShowSettingsDialog, RunsTheEntrysDialogModallyAndNoneForRandom) {
    EnsureUiApplication();
    auto random = TransitionTypeOf(TRANSITION_RANDOM).make(false);
    ShowSettingsDialog(*random);  // returns at once: Random has no dialog

    auto wipe = TransitionTypeOf(TRANSITION_WIPE).make(false);
    QString title;
    // A zero-delay single shot runs inside the modal loop that ShowSettingsDialog starts. It picks
    // the fourth direction and "No", then clicks 1276, Wipe's OK id in the table.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TransitionSettingsDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        title = dialog->windowTitle();
        dialog->ChoiceButton(0, 3)->click();
        dialog->ChoiceButton(1, 0)->click();
        qobject_cast<QPushButton*>(dialog->Control(1276))->click();
    });
    ShowSettingsDialog(*wipe);
    EXPECT_EQ(title, "Transition Wipe Setting");
    // OK stores the picked positions: 3 for the direction and 0 for the Yes/No group.
    EXPECT_EQ(wipe->Param(0), 3);
    EXPECT_EQ(wipe->Param(1), 0);
}

}  // namespace
