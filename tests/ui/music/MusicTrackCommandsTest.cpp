// The music list's commands: ordering, deleting and adding tracks, and one track on the player.
#include "MusicPageTest.h"

namespace {

using Page = MusicPage;

}  // namespace

// Up and Down, by button and by Alt+arrow, move a track in the project and the list, and the start
// column is recomputed from the durations before each row.
TEST_F(MusicPageTest, UpAndDownMoveTheSelectedTrackInTheListAndInTheProject) {
    AddSlideshowWithTracks({{"a.wav", 3}, {"b.wav", 2}, {"c.wav", 1}});
    OpenPage();
    // Starts add up the durations of the tracks above: 0, then 3, then 3+2 = 5 seconds.
    EXPECT_EQ(ListColumn(MusicList::COLUMN_START), (Strings{"00:00:00", "00:00:03", "00:00:05"}));

    // Each step selects a row, presses a button and leaves the project, the list (with the index
    // texts of the last fill travelling with their rows) and the start texts as given.
    struct Step {
        int row;
        int button;
        Strings tracks;
        // The index column is not renumbered by a move; each row keeps the text it got at the last
        // fill.
        Strings indexTexts;
        Strings starts;
        int selectedAfter;
    };
    // Up on the first row and Down on the last change nothing; Down on row 0 puts b (2 s) first,
    // so a starts at 2 and c at 2+3 = 5; Up on row 2 then puts c (1 s) second, so a starts at 2+1
    // = 3.
    const Step steps[] = {
        {0, Page::IDC_UP, {"a.wav", "b.wav", "c.wav"}, {"0", "1", "2"}, {"00:00:00", "00:00:03", "00:00:05"}, 0},
        {0, Page::IDC_DOWN, {"b.wav", "a.wav", "c.wav"}, {"1", "0", "2"}, {"00:00:00", "00:00:02", "00:00:05"}, 1},
        {2, Page::IDC_DOWN, {"b.wav", "a.wav", "c.wav"}, {"1", "0", "2"}, {"00:00:00", "00:00:02", "00:00:05"}, 2},
        {2, Page::IDC_UP, {"b.wav", "c.wav", "a.wav"}, {"1", "2", "0"}, {"00:00:00", "00:00:02", "00:00:03"}, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "row " << step.row << ", button " << step.button);
        page->List()->SelectRow(step.row);
        Click(step.button);
        EXPECT_EQ(ProjectTracks(), step.tracks);
        EXPECT_EQ(ListColumn(MusicList::COLUMN_FILE_NAME), step.tracks);
        EXPECT_EQ(ListColumn(MusicList::COLUMN_INDEX), step.indexTexts);
        EXPECT_EQ(ListColumn(MusicList::COLUMN_START), step.starts);
        EXPECT_EQ(page->List()->SelectedRow(), step.selectedAfter);
    }
    // The project counts as modified after the moves.
    EXPECT_EQ(project.modified, 1);

    // The keyboard does the same on the list; a fill numbers the rows anew.
    page->activateWindow();
    // Key clicks only reach the focused list once the page's window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
    page->List()->setFocus();
    // Alt+Up on the selected row 1 (c.wav) moves it to the top, giving c, b, a.
    QTest::keyClick(page->List(), Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(ProjectTracks(), (Strings{"c.wav", "b.wav", "a.wav"}));
    // A fill numbers the rows from 0 and shows the durations of c, b and a: 1, 2 and 3 seconds.
    page->PageShown();
    EXPECT_EQ(ListColumn(MusicList::COLUMN_INDEX), (Strings{"0", "1", "2"}));
    EXPECT_EQ(ListColumn(MusicList::COLUMN_DURATION), (Strings{"00:00:01", "00:00:02", "00:00:03"}));
}

TEST_F(MusicPageTest, DelRemovesTheSelectedTrackButNeverTheLastOne) {
    AddSlideshowWithTracks({{"a.wav", 3}, {"b.wav", 2}});
    OpenPage();
    page->List()->SelectRow(0);
    Click(Page::IDC_DEL);
    EXPECT_EQ(ProjectTracks(), (Strings{"b.wav"}));
    EXPECT_EQ(ListColumn(MusicList::COLUMN_FILE_NAME), (Strings{"b.wav"}));
    // The index text "1" is the one b.wav got at the fill, not a new number.
    EXPECT_EQ(ListColumn(MusicList::COLUMN_INDEX), (Strings{"1"}));
    EXPECT_EQ(ListColumn(MusicList::COLUMN_START), (Strings{"00:00:00"}));
    EXPECT_TRUE(prompter.asked.empty());

    page->List()->SelectRow(0);
    Click(Page::IDC_DEL);
    // With one track left, Del only shows this message and removes nothing.
    EXPECT_EQ(prompter.Texts(), (Strings{"This is last audio, you can not delete it!"}));
    EXPECT_EQ(ProjectTracks(), (Strings{"b.wav"}));
    EXPECT_EQ(ListColumn(MusicList::COLUMN_FILE_NAME), (Strings{"b.wav"}));
}

TEST_F(MusicPageTest, AddAttachesTheChosenFilesToTheProjectsMusicAndRefusesOneThatIsNoMusic) {
    AddSlideshowWithTracks({{"a.wav", 1}});
    // The added files still go to slideshow 0, and slideshow 1 is expected to stay without music.
    project.AddSlideshow("Second");  // the current slideshow: the music still goes with the first
    OpenPage();
    const std::string noMusic = home.Write("notes.mp3", "these are words, not music");
    const std::string good = Tone("good.mp3", 2);
    // The chooser answers with both files at once; the text file is refused with a message, and
    // the tone is appended after a.wav.
    chooser.openAnswers.push_back({noMusic, good});
    Click(Page::IDC_ADD);
    EXPECT_EQ(prompter.Texts(), (Strings{"file:'" + noMusic + "' is not a legal mp3 file, so it will not be added!"}));
    EXPECT_EQ(ProjectTracks(), (Strings{"a.wav", "good.mp3"}));
    EXPECT_EQ(ListColumn(MusicList::COLUMN_FILE_NAME), (Strings{"a.wav", "good.mp3"}));
    EXPECT_EQ(ListColumn(MusicList::COLUMN_DURATION), (Strings{"00:00:01", "00:00:02"}));
    EXPECT_EQ(project.Slideshow(1).AudioTrackCount(), 0);
}

TEST_F(MusicPageTest, PlayMusicWithoutASelectedRowStopsWhatPlaysAndStartsNothing) {
    AddSlideshowWithTracks({{"a.wav", 3}, {"b.wav", 2}});
    OpenPage();
    page->List()->SelectRow(1);
    // Play sends only the selected row's track to the player and turns off both preview buttons
    // while it sounds.
    Click(Page::IDC_PLAY_MUSIC);
    EXPECT_TRUE(music.Player().Sounding());
    EXPECT_EQ(page->Commands().PlayList(), (Strings{project.Slideshow(0).AudioTrack(1).sourcePath}));
    EXPECT_FALSE(Enabled({Page::IDC_PREVIEW_SLIDESHOW}) || Enabled({Page::IDC_STOP_PREVIEW}));

    page->List()->clearSelection();
    // With no row selected, Play stops the track and starts nothing; Stop then gives back the
    // preview buttons.
    Click(Page::IDC_PLAY_MUSIC);
    EXPECT_FALSE(music.Player().Playing());
    Click(Page::IDC_STOP_MUSIC_PLAY);
    EXPECT_TRUE(Enabled({Page::IDC_PREVIEW_SLIDESHOW, Page::IDC_STOP_PREVIEW}));
}

TEST_F(MusicPageTest, PreviewButtonsComeBackWhenTheTrackHasPlayedToItsEnd) {
    AddSlideshowWithTracks({{"short.wav", 1}});
    OpenPage();
    page->List()->SelectRow(0);
    Click(Page::IDC_PLAY_MUSIC);
    EXPECT_TRUE(music.Player().Sounding());
    EXPECT_FALSE(Button(Page::IDC_PREVIEW_SLIDESHOW)->isEnabled());
    EXPECT_FALSE(Button(Page::IDC_STOP_PREVIEW)->isEnabled());
    // The one-second track ends by itself, and within 5 seconds the preview and music buttons are
    // all enabled again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Enabled({Page::IDC_PREVIEW_SLIDESHOW, Page::IDC_STOP_PREVIEW}); }, 5000));
    EXPECT_FALSE(music.Player().Sounding());
    EXPECT_TRUE(Enabled({Page::IDC_ADD, Page::IDC_DEL, Page::IDC_UP, Page::IDC_DOWN, Page::IDC_PLAY_MUSIC,
                         Page::IDC_STOP_MUSIC_PLAY}));
}
