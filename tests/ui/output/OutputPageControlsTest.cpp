/*
 * Checks the output page's controls: their ids, texts and accessible names, the folder's drive
 * shown as free space and disk usage, and the idle progress. Choosing a profile or one of its
 * settings makes it current, marks the project modified and runs the disk check again. Browse sets
 * the output folder, and showing the page or replacing the project rereads folder, drive and
 * profile. Offered and Expected turn the settings list and a profile into the same shape so whole
 * lists can be compared.
 */
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>

#include "FakeDrives.h"
#include "OutputPageTest.h"
#include "model/TvSystem.h"
#include "ui/output/ProfileSettingsList.h"
#include "ui/output/RemainingTimeLabel.h"

namespace {

using Strings = std::vector<std::string>;

// Dereferences the current group without a check, so a group must be current.
const CProfileGroup& Group(const CProject& project) { return *project.profiles.CurrentGroup(); }

// What the list offers for each parameter: the current text, then the entries.
std::vector<Strings> Offered(const ProfileSettingsList& list) {
    // For each parameter from 1 to kParamCount: the box's current text, then its entries; "(no
    // box)" stands in when the list has none, which no profile's values can match.
    std::vector<Strings> offered;
    for (int no = 1; no <= COutputProfile::kParamCount; ++no) {
        const QComboBox* box = list.ValueBox(no);
        Strings values{box ? box->currentText().toStdString() : "(no box)"};
        for (int k = 0; box && k < box->count(); ++k)
            values.push_back(box->itemText(k).toStdString());
        offered.push_back(values);
    }
    return offered;
}

std::vector<Strings> Expected(const COutputProfile& profile) {
    // The same shape from the profile: the value's text, then each entry's text.
    std::vector<Strings> expected;
    for (int no = 1; no <= COutputProfile::kParamCount; ++no) {
        Strings values{profile.ValueText(no)};
        for (const PROFILE_VALUE& entry : profile.Param(no)->entries)
            values.push_back(entry.text);
        expected.push_back(values);
    }
    return expected;
}

}  // namespace

TEST_F(OutputPageTest, OpensWithTheFolderItsDriveAndIdleProgress) {
    project.setting.outputPath = "/media/videos/Output";
    // Drive 7 has 2000M with 1234M free, so the usage bar shows 2000 - 1234 = 766 of 2000.
    OpenPage(FakeDrives({{"/media/videos", 7, 2000, 1234}}));

    const struct {
        const char* name;
        int id;
        const char* text;
    } controls[] = {
        {"FolderCaption", 1031, "Working Folder:"},
        {"FolderBox", 1032, "/media/videos/Output"},
        {"BrowseButton", 1001, "Brows Disk"},
        {"FreeSpaceLabel", 1089, "/media/videos 1234M free!"},
        {"DiskUsageBar", 1085, nullptr},
        {"StateLabel", 1037, "Main progress:"},
        {"OverallProgressBar", 1038, nullptr},
        {"RemainingTime", 1095, nullptr},
        {"CreateButton", 1093, "Create Video Files"},
        {"ShutDownBox", 1092, "Shut down computer when mission accomplished"},
        {"ProfileCaption", 1340, "Profile:"},
        {"ProfileBox", 1181, nullptr},
        {"SettingsCaption", 1341, "Advanced Settings:"},
        {"SettingsList", 1339, nullptr},
    };
    for (const auto& c : controls) {
        SCOPED_TRACE(c.name);
        QWidget* control = Find(c.name);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->property("controlId").toInt(), c.id);
        if (c.text) {
            // The "text" property serves labels, line edits, buttons and the check box alike;
            // controls with no text in the table are skipped.
            EXPECT_EQ(control->property("text").toString().toStdString(), c.text);
        }
        // Labels are the only controls exempt from needing an accessible name.
        if (!qobject_cast<QLabel*>(control)) {
            EXPECT_FALSE(control->accessibleName().isEmpty());
        }
    }
    EXPECT_TRUE(Find<QLineEdit>("FolderBox")->isReadOnly());
    auto* disk = Find<QProgressBar>("DiskUsageBar");
    EXPECT_EQ(disk->maximum(), 2000);
    EXPECT_EQ(disk->value(), 2000 - 1234);
    auto* overall = Find<QProgressBar>("OverallProgressBar");
    EXPECT_EQ(overall->minimum(), 0);
    EXPECT_EQ(overall->maximum(), 65535);
    EXPECT_EQ(overall->value(), 0);
    EXPECT_TRUE(Find("RemainingTime")->isHidden());
    EXPECT_FALSE(Find<QCheckBox>("ShutDownBox")->isChecked());
    EXPECT_TRUE(prompter.asked.empty());
}

TEST_F(OutputPageTest, OffersTheGroupsProfilesAndTheCurrentOnesSettings) {
    OpenPage();
    const CProfileGroup& group = Group(project);
    ASSERT_GT(group.ProfileCount(), 1);
    auto* box = Find<QComboBox>("ProfileBox");
    ASSERT_EQ(box->count(), group.ProfileCount());
    for (int k = 0; k < group.ProfileCount(); ++k)
        EXPECT_EQ(box->itemText(k).toStdString(), group.ProfileAt(k)->desc_l);
    EXPECT_EQ(box->currentIndex(), 0);

    auto* list = Find<ProfileSettingsList>("SettingsList");
    EXPECT_EQ(list->horizontalHeaderItem(0)->text().toStdString(), "Item");
    EXPECT_EQ(list->horizontalHeaderItem(1)->text().toStdString(), "Value");
    // Rows 0 and 5 are headings and have no widget in the value column; the rest are parameters.
    const Strings items = {"  Video", "  Video Codec", "  Video Size",    "  Video Bitrate", "  Video Frame Rate",
                           "Audio",   "  Audio Codec", "  Audio Bitrate", "  Sample Rate",   "  Audio Channel"};
    ASSERT_EQ(list->rowCount(), int(items.size()));
    for (int row = 0; row < list->rowCount(); ++row)
        EXPECT_EQ(list->item(row, 0)->text().toStdString(), items[row]);
    for (int heading : {0, 5})
        EXPECT_EQ(list->cellWidget(heading, 1), nullptr);
    EXPECT_EQ(Offered(*list), Expected(*group.ProfileAt(0)));
    // The item column takes 27/64 of the viewport, e.g. 270 of 640 pixels.
    EXPECT_EQ(list->columnWidth(0), list->viewport()->width() * 27 / 64);
    EXPECT_GT(list->columnWidth(0), 0);
}

TEST_F(OutputPageTest, ChoosingAProfileMakesItCurrentAndShowsItsSettings) {
    OpenPage();
    auto* box = Find<QComboBox>("ProfileBox");
    auto* list = Find<ProfileSettingsList>("SettingsList");
    for (const char* line : {"3GP", "(PAL, 352x288)", "iPod"}) {
        SCOPED_TRACE(line);
        // Each text is matched against the box's lines; the chosen profile's long description must
        // contain it.
        Pick(box, line);
        const COutputProfile* current = project.profiles.CurrentProfile();
        ASSERT_NE(current, nullptr);
        EXPECT_EQ(current, Group(project).ProfileAt(box->currentIndex()));
        EXPECT_NE(current->desc_l.find(line), std::string::npos);
        EXPECT_EQ(Offered(*list), Expected(*current));
    }
}

TEST_F(OutputPageTest, APickedSettingAppliesAtOnceAndTheDiskIsCheckedAgain) {
    const struct {
        int no;
        const char* value;
        int tvSystem;
    } cases[] = {  // each the neighbour of the profile's own value: one pick
        {PARAM_VIDEO_FRAMERATE, "25", TV_PAL},
        {PARAM_VIDEO_SIZE, "480x360", TV_NTSC},
        {PARAM_AUDIO_CHANNEL, "1 (mono)", TV_NTSC},
    };
    AddSlideshows({2}, 5);  // whole seconds of video, so the estimate is more than nothing
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // Every case starts from profile 0 at 29.97 fps, NTSC and unmodified, so each pick is one
        // step from the same state.
        project.profiles.CurrentGroup()->SetCurrentProfile(0);
        project.profiles.CurrentProfile()->Param(PARAM_VIDEO_FRAMERATE)->SelectByText("29.97");
        project.setting.tvSystem = TV_NTSC;
        project.modified = 0;
        prompter.asked.clear();
        // Output and temporary folder share a drive without room.
        const std::string drive = project.paths.workingPath;
        // A drive at the working path with 100M and none free, so any check after the pick fails.
        OpenPage(FakeDrives({{drive, 1, 100, 0}}));
        QSignalSpy changed(&notices, &Notifications::slideshowsChanged);
        auto* create = Find<QPushButton>("CreateButton");
        ASSERT_TRUE(create->isEnabled());

        Pick(Find<ProfileSettingsList>("SettingsList")->ValueBox(c.no), c.value);
        QCoreApplication::processEvents();

        EXPECT_EQ(project.profiles.CurrentProfile()->ValueText(c.no), c.value);
        // Picking 25 fps switches the TV system to PAL; the other picks leave NTSC.
        EXPECT_EQ(project.setting.tvSystem, c.tvSystem);
        EXPECT_EQ(project.modified, 1);
        // One pick gives exactly one slideshowsChanged notice.
        EXPECT_EQ(changed.count(), 1);
        ASSERT_EQ(prompter.Texts().size(), 1u);
        EXPECT_EQ(prompter.Texts()[0].rfind(" No enough space, please change a driver", 0), 0u);
        EXPECT_FALSE(create->isEnabled());
    }
}

TEST_F(OutputPageTest, BrowseChoosesTheOutputFolderAndChecksItsDrive) {
    const struct {
        const char* what;
        std::deque<std::string> answer;
        std::string folder;
        std::string freeSpace;
        bool createEnabled;
        Strings messages;
    } cases[] = {
        {"a roomy drive", {"/media/big/Films"}, "/media/big/Films", "/media/big 5000M free!", true, {}},
        {"a full drive",
         {"/media/full/Films"},
         "/media/full/Films",
         "/media/full 0M free!",
         false,
         {" No enough space, please change a driver, you need 300M disk space"}},
        {"cancelled", {}, "/media/old/Output", "/media/old 10M free!", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        project.setting.outputPath = "/media/old/Output";
        project.setting.tempPath = "/media/temp/work";
        project.estimatedSizeMB = 300;
        project.modified = 0;
        prompter.asked.clear();
        chooser.shown.clear();
        // An empty answer means the dialog was cancelled: the folder, the modified flag and the
        // free space stay as they were, and no check reports anything.
        chooser.pathAnswers = c.answer;
        // Each folder lies on its own drive; /media/temp has room, so only the output drive
        // decides.
        OpenPage(FakeDrives({{"/media/big", 1, 8000, 5000},
                             {"/media/full", 2, 8000, 0},
                             {"/media/old", 3, 8000, 10},
                             {"/media/temp", 4, 8000, 5000}}));
        auto* create = Find<QPushButton>("CreateButton");
        create->setEnabled(false);  // only a passing check enables it

        QTest::mouseClick(Find<QPushButton>("BrowseButton"), Qt::LeftButton);
        QCoreApplication::processEvents();

        ASSERT_EQ(chooser.shown.size(), 1u);
        EXPECT_EQ(chooser.shown[0].title, "Please select a destination folder");
        EXPECT_EQ(chooser.shown[0].start, "/media/old/Output");
        EXPECT_EQ(project.setting.outputPath, c.folder);
        EXPECT_EQ(Find<QLineEdit>("FolderBox")->text().toStdString(), c.folder);
        EXPECT_EQ(project.modified, c.answer.empty() ? 0 : 1);
        EXPECT_EQ(Find<QLabel>("FreeSpaceLabel")->text().toStdString(), c.freeSpace);
        EXPECT_EQ(create->isEnabled(), c.createEnabled);
        EXPECT_EQ(prompter.Texts(), c.messages);
    }
}

TEST_F(OutputPageTest, ShowingThePageOrANewProjectTakesUpWhatChangedMeanwhile) {
    const struct {
        const char* what;
        void (CTabBurn::*event)();
        bool settingsRebuilt;
    } cases[] = {
        {"shown", &CTabBurn::PageShown, true},
        {"project replaced", &CTabBurn::ProjectReplaced, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        project.setting.outputPath = "/media/old/Output";
        project.profiles.CurrentGroup()->SetCurrentProfile(0);
        OpenPage(FakeDrives({{"/media/old", 1, 8000, 10}, {"/media/new", 2, 8000, 700}}));
        // Another project's folder and a profile changed elsewhere.
        project.setting.outputPath = "/media/new/Output";
        project.profiles.CurrentGroup()->SetCurrentProfile(2);

        (page.get()->*c.event)();

        EXPECT_EQ(Find<QLineEdit>("FolderBox")->text().toStdString(), "/media/new/Output");
        EXPECT_EQ(Find<QLabel>("FreeSpaceLabel")->text().toStdString(), "/media/new 700M free!");
        // Usage is total less free: 8000 - 700 = 7300.
        EXPECT_EQ(Find<QProgressBar>("DiskUsageBar")->value(), 8000 - 700);
        // Only PageShown rebuilds the settings for profile 2; ProjectReplaced keeps profile 0's.
        const int shownProfile = c.settingsRebuilt ? 2 : 0;
        EXPECT_EQ(Offered(*Find<ProfileSettingsList>("SettingsList")),
                  Expected(*Group(project).ProfileAt(shownProfile)));
    }
}

TEST(RemainingTimeLabel, ShowsTheDaysOnlyWhenThereAreAny) {
    const struct {
        int days;
        const char* hms;
        const char* text;
    } cases[] = {
        {0, "00:00:20", "00:00:20"},
        {0, "23:59:59", "23:59:59"},
        {1, "02:03:04", "1 day 02:03:04"},
        {3, "00:00:00", "3 days 00:00:00"},
    };
    // The days prefix appears only for one day or more, "day" for exactly one and "days"
    // otherwise; the time text passes through as given.
    for (const auto& c : cases)
        EXPECT_EQ(RemainingTimeLabel::Text(c.days, c.hms).toStdString(), c.text);
}
