// The music page as the main window holds it: its controls, the application's own music player on
// the desktop's audio output (none in a test run), and the main window's notifications.
#include <QAbstractButton>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTest>

#include "UiFixture.h"
#include "model/TrackList.h"
#include "render/CPreviewPlayer.h"
#include "support/TestMusic.h"
#include "support/TestSlideshows.h"
#include "ui/music/MusicList.h"
#include "ui/music/MusicPage.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/MenuCommands.h"
#include "ui/widgets/PreviewView.h"

namespace {

using Page = MusicPage;

// Fixture: a main window on the project, with one generated slideshow of two pictures and a
// one-second tone attached to slideshow 0, shown with the music tab current so every test starts
// on the music page.
class MusicPageInWindowTest : public UiFixture {
protected:
    MusicPageInWindowTest() {
        AddGeneratedSlideshows(project, home, {2});
        // AttachTrack is expected to return 0 when the tone is attached; the track goes into
        // slideshow 0's music.
        EXPECT_EQ(AttachTrack(project, project.Slideshow(0), MakeTone(home / "tune.wav", 1), project.paths.workingPath), 0);
        window.show();
        window.Tabs()->setCurrentIndex(PAGE_MUSIC);
    }

    // The cast relies on the window's page at PAGE_MUSIC being a MusicPage.
    MusicPage& Music() const { return *static_cast<MusicPage*>(window.Page(PAGE_MUSIC)); }

    // Declared after the fixture's project, which the window is built on, so the project exists
    // before the window.
    MainWindow window{project};
};

}  // namespace

TEST_F(MusicPageInWindowTest, ControlsHaveTheirIdsCaptionsTipsAndNames) {
    // One row per button: its id, object name, caption, tool tip and whether it starts enabled.
    const struct {
        int id;
        const char* role;
        const char* caption;
        const char* tip;
        bool enabled;
    } controls[] = {
        {Page::IDC_PREVIEW_SLIDESHOW, "PreviewSlideshowButton", "Preview Slideshow", "Play slideshow preview", true},
        {Page::IDC_STOP_PREVIEW, "StopPreviewButton", "Stop Preview", "Stop slideshow preview", true},
        {Page::IDC_ADD, "AddButton", "Add", "Add music files", true},
        {Page::IDC_DEL, "DelButton", "Del", "Delete the selected track", true},
        {Page::IDC_UP, "UpButton", "Up", "Move the selected track up", true},
        {Page::IDC_DOWN, "DownButton", "Down", "Move the selected track down", true},
        {Page::IDC_PLAY_MUSIC, "PlayMusicButton", "Play Music", "Play the selected track", true},
        {Page::IDC_STOP_MUSIC_PLAY, "StopMusicPlayButton", "Stop Music Play", "Stop music and preview", true},
        {Page::IDC_ADD_SLIDESHOW, "AddSlideshowButton", "", "Add Slideshow", false},
        {Page::IDC_DELETE_SLIDESHOW, "DeleteSlideshowButton", "", "Delete Slideshow", false},
        {Page::IDC_MOVE_UP_SLIDESHOW, "MoveUpSlideshowButton", "", "Move Up Slideshow", false},
        {Page::IDC_MOVE_DOWN_SLIDESHOW, "MoveDownSlideshowButton", "", "Move Down Slideshow", false},
    };
    for (const auto& c : controls) {
        SCOPED_TRACE(c.role);
        QAbstractButton* button = Music().Button(c.id);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->objectName(), c.role);
        EXPECT_EQ(button->property("controlId").toInt(), c.id);
        EXPECT_EQ(button->text(), c.caption);
        EXPECT_EQ(button->toolTip(), c.tip);
        // The accessible name is the caption, or the tool tip when the caption is empty, as it is
        // for the four slideshow buttons.
        EXPECT_EQ(button->accessibleName(), *c.caption ? c.caption : c.tip);
        EXPECT_EQ(button->isEnabled(), c.enabled);
        EXPECT_TRUE(button->isVisible());
    }
    // The four controls that are not buttons are found by object name and must carry their id and
    // a non-empty accessible name.
    for (const auto& [role, id] : {std::pair{"ProjectTree", Page::IDC_TREE}, std::pair{"PreviewView", Page::IDC_PREVIEW},
                                   std::pair{"PreviewFrame", Page::IDC_PREVIEW_FRAME}, std::pair{"MusicList", Page::IDC_MUSIC_LIST}}) {
        auto* control = Music().findChild<QWidget*>(role);
        ASSERT_NE(control, nullptr) << role;
        EXPECT_EQ(control->property("controlId").toInt(), id) << role;
        EXPECT_FALSE(control->accessibleName().isEmpty()) << role;
    }

    // The columns share the list's width less a scroll bar and 2 pixels, as 4 : 30 : 15 : 15 of 64,
    // at the first size and when the window grows.
    for (const QSize size : {QSize(852, 582), QSize(1280, 860)}) {
        window.resize(size);
        // Lets the resize and the relayout reach the list before its column widths are read.
        QCoreApplication::processEvents();
        MusicList& list = *Music().List();
        const QStringList titles{"Index", "File Name", "Track Start", "Track Duration"};
        const int shares[] = {4, 30, 15, 15};
        // Example: if the viewport less the scroll bar and 2 pixels were 640, the columns would be
        // 640*4/64 = 40, 300, 150 and 150; integer division drops any remainder per column.
        const int width = list.viewport()->width() - 2 - list.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        for (int column = 0; column < 4; ++column) {
            EXPECT_EQ(list.headerItem()->text(column), titles[column]);
            EXPECT_EQ(list.columnWidth(column), width * shares[column] / 64) << column;
        }
        EXPECT_EQ(list.selectionBehavior(), QAbstractItemView::SelectRows);
    }
}

// The one-second tone plays on an output with no device; the Preview Slideshow button, off while
// music sounds, comes back when the track ends, and no message may be shown.
TEST_F(MusicPageInWindowTest, WithoutAnAudioDeviceTheMusicStaysSilentAndThePageWorks) {
    Music().List()->SelectRow(0);
    Music().Button(Page::IDC_PLAY_MUSIC)->click();
    // Waits up to 5 seconds, well past the tone's one second.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Music().Button(Page::IDC_PREVIEW_SLIDESHOW)->isEnabled(); }, 5000));
    EXPECT_TRUE(prompter.asked.empty());
    Music().Button(Page::IDC_STOP_MUSIC_PLAY)->click();
    EXPECT_EQ(Music().List()->topLevelItemCount(), 1);
}

TEST_F(MusicPageInWindowTest, LeavingThePageStopsThePreviewAndSavedSettingsReshapeTheArea) {
    Music().Button(Page::IDC_PREVIEW_SLIDESHOW)->click();
    EXPECT_TRUE(IsPreviewRunning());
    // Leaving for the editor tab must stop the running preview and give back the music buttons.
    window.Tabs()->setCurrentIndex(PAGE_EDITOR);
    EXPECT_FALSE(IsPreviewRunning());
    EXPECT_TRUE(Music().Button(Page::IDC_PLAY_MUSIC)->isEnabled());

    window.Tabs()->setCurrentIndex(PAGE_MUSIC);
    // Aspect 1 gives the 224x126 area, against 224x168 for aspect 0; the saved-settings notice
    // makes the page reshape it.
    project.paths.aspectRatio = 1;
    emit window.Notices().settingsSaved();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Music().Preview()->size() == QSize(224, 126); }));
    // The centre must not be black, so the first picture was drawn again into the new size.
    EXPECT_NE(Music().Preview()->Screen().pixel(112, 63), 0xFF000000u);  // the first picture again
}
