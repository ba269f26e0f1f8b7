// Track list operations where no converter module can be loaded: every file then measures 1 s.
// Measuring real files is tested with the module in tests/produce.
#include <gtest/gtest.h>

#include "model/CProject.h"
#include "model/TrackList.h"
#include "support/ScopedEnv.h"
#include "support/ScriptedFileChooser.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"

namespace {

// Fixture over a project with one slideshow, Holiday, and a default music file written in the
// music folder; modified is cleared after setup.
class TrackList : public testing::Test {
protected:
    TrackList() {
        project.paths.workingPath = work / "Project_1";
        // Write returns the path it wrote, kept as the default music that stands for a missing
        // file.
        project.paths.defaultMusicFile = music.Write("menu_pic/default.mp3", "tune");
        project.AddSlideshow("Holiday");
        project.modified = 0;
    }

    CSlideshow& Show() { return project.Slideshow(0); }

    // Reads one string field from every track, in list order, through a pointer to member, so one
    // helper serves fileName, startText and the rest.
    std::vector<std::string> Column(std::string CAudioTrack::*field) {
        std::vector<std::string> values;
        for (const auto& track : Show().audioTracks)
            values.push_back((*track).*field);
        return values;
    }

    // Adds a track without AttachTrack, so a test can set any duration instead of the one second
    // every file measures here.
    void AddTrack(const std::string& name, int seconds) {
        Show().audioTracks.push_back(std::make_unique<CAudioTrack>(music / name, project.paths.workingPath));
        Show().audioTracks.back()->SetDuration(seconds);
        Show().ComputeAudioStarts();
    }

    TempFolder noModule;
    // Points VISTAMO_DATA at an empty folder, so no converter module is found.
    ScopedEnv data{"VISTAMO_DATA", noModule.Path().string()};
    TempFolder music;
    TempFolder work;
    // Records every question asked; the tests expect none.
    ScriptedPrompter prompter;
    CProject project{"/data"};
};

using Strings = std::vector<std::string>;

}  // namespace

TEST_F(TrackList, AttachRefusesEmptyTextsAndPathsAlreadyThere) {
    const std::string song = music.Write("my.song.mp3", "x");
    // An empty source path or empty working path is refused with 1 before anything changes.
    EXPECT_EQ(AttachTrack(project, Show(), "", project.paths.workingPath), 1);
    EXPECT_EQ(AttachTrack(project, Show(), song, ""), 1);
    EXPECT_EQ(project.modified, 0);
    EXPECT_EQ(AttachTrack(project, Show(), song, project.paths.workingPath), 0);
    // Attaching the same path twice is refused.
    EXPECT_EQ(AttachTrack(project, Show(), song, project.paths.workingPath), 1);
    ASSERT_EQ(Show().AudioTrackCount(), 1);
    EXPECT_EQ(project.modified, 1);

    const CAudioTrack& track = Show().AudioTrack(0);
    EXPECT_EQ(track.sourcePath, song);
    EXPECT_EQ(track.fileName, "my.song.mp3");
    // Only the last extension is replaced: my.song.mp3 gives my.song.mp2.
    EXPECT_EQ(track.tempMp2Path, project.paths.workingPath + "/temp/my.song.mp2");
    // Without the module every file is taken, at one second.
    EXPECT_EQ(track.durationSeconds, 1);
    EXPECT_EQ(track.durationText, "00:00:01");
    EXPECT_TRUE(prompter.asked.empty());
}

TEST_F(TrackList, AMissingFileIsAttachedAsTheDefaultMusicUnderItsChosenName) {
    // gone.wav was never written, yet attaching it succeeds.
    EXPECT_EQ(AttachTrack(project, Show(), music / "gone.wav", project.paths.workingPath), 0);
    ASSERT_EQ(Show().AudioTrackCount(), 1);
    // The track plays the default music but keeps the chosen name and path.
    EXPECT_EQ(Show().AudioTrack(0).sourcePath, project.paths.defaultMusicFile);
    EXPECT_EQ(Show().AudioTrack(0).fileName, "gone.wav");
    EXPECT_EQ(Show().AudioTrack(0).chosenPath, music / "gone.wav");
    EXPECT_EQ(Show().AudioTrack(0).tempMp2Path, project.paths.workingPath + "/temp/gone.mp2");

    // The default music is in the list now, if under another name.
    EXPECT_EQ(AttachDefaultMusic(project, Show()), 1);
    EXPECT_EQ(AttachTrack(project, Show(), music.Write("here.wav", "x"), project.paths.workingPath), 0);
    EXPECT_EQ(Column(&CAudioTrack::fileName), (Strings{"gone.wav", "here.wav"}));
    // here.wav starts after the one second that gone.wav measures.
    EXPECT_EQ(Column(&CAudioTrack::startText), (Strings{"00:00:00", "00:00:01"}));
}

TEST_F(TrackList, RemoveAndMoveKeepTheStartTimesInStep) {
    AddTrack("a.mp3", 100);
    AddTrack("b.mp3", 50);
    AddTrack("c.mp3", 30);
    EXPECT_EQ(Column(&CAudioTrack::startText), (Strings{"00:00:00", "00:01:40", "00:02:30"}));

    MoveTrackDown(project, Show(), 0);
    EXPECT_EQ(Column(&CAudioTrack::fileName), (Strings{"b.mp3", "a.mp3", "c.mp3"}));
    // Moving a down recomputes the starts: b's 50 seconds now put a at 00:00:50, and c still
    // starts after 150 seconds, at 00:02:30.
    EXPECT_EQ(Column(&CAudioTrack::startText), (Strings{"00:00:00", "00:00:50", "00:02:30"}));
    EXPECT_EQ(project.modified, 1);
    MoveTrackUp(project, Show(), 1);
    MoveTrackUp(project, Show(), 0);    // the first stays first
    MoveTrackDown(project, Show(), 2);  // the last stays last
    // Indexes outside the list change nothing.
    MoveTrackUp(project, Show(), 7);
    MoveTrackDown(project, Show(), -1);
    EXPECT_EQ(Column(&CAudioTrack::fileName), (Strings{"a.mp3", "b.mp3", "c.mp3"}));

    project.modified = 0;
    // Removing outside the list gives 1 and leaves modified at 0.
    EXPECT_EQ(RemoveTrack(project, Show(), 3), 1);
    EXPECT_EQ(RemoveTrack(project, Show(), -1), 1);
    EXPECT_EQ(project.modified, 0);
    EXPECT_EQ(RemoveTrack(project, Show(), 0), 0);
    EXPECT_EQ(project.modified, 1);
    // With a removed, b starts at 0 and c after b's 50 seconds.
    EXPECT_EQ(Column(&CAudioTrack::startText), (Strings{"00:00:00", "00:00:50"}));
}

TEST_F(TrackList, AddMusicFilesTakesTheMusicExtensionsOfTheChosenFiles) {
    ScriptedFileChooser chooser;
    // Loud.MP3 shows the extension check ignores case; notes.txt and e.flac are dropped, while
    // b.wma is kept though the dialog's filter names only mp3, mp2 and wav.
    const Strings chosen{music.Write("Loud.MP3", "x"), music.Write("notes.txt", "x"), music.Write("b.wma", "x"),
                         music.Write("c.wav", "x"), music.Write("d.mp2", "x"), music.Write("e.flac", "x")};
    chooser.openAnswers.push_back(chosen);
    project.AddSlideshow("Garden");  // current now; the music still goes with the first slideshow
    AddMusicFiles(project);
    EXPECT_EQ(Column(&CAudioTrack::fileName), (Strings{"Loud.MP3", "b.wma", "c.wav", "d.mp2"}));
    EXPECT_EQ(project.Slideshow(1).AudioTrackCount(), 0);
    ASSERT_EQ(chooser.shown.size(), 1u);
    ASSERT_EQ(chooser.shown[0].filters.size(), 1u);
    EXPECT_EQ(chooser.shown[0].filters[0].description, "All Support Files (*.mp3 *.mp2 *.wav)");
    EXPECT_EQ(chooser.shown[0].filters[0].patterns, "*.mp3;*.mp2;*.wav");
    EXPECT_TRUE(prompter.asked.empty());

    project.modified = 0;
    // The chooser has no answer left, so the dialog is cancelled; the test expects the flag set
    // anyway and no tracks added.
    AddMusicFiles(project);  // cancelled
    EXPECT_EQ(project.modified, 1);
    EXPECT_EQ(Show().AudioTrackCount(), 4);

    CProject empty("/data");
    AddMusicFiles(empty);
    // Without a slideshow no dialog is shown, so the count stays at the first two calls.
    EXPECT_EQ(chooser.shown.size(), 2u);  // no dialog without a slideshow
    EXPECT_EQ(empty.modified, 0);
}
