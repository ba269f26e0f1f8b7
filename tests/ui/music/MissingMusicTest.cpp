// Tracks whose files are not there to be played are marked in the music list.
#include <filesystem>

#include "MusicPageTest.h"
#include "model/ProjectFile.h"

namespace {

constexpr const char* kMissingMark = " (missing)";

}  // namespace

TEST_F(MusicPageTest, TracksWhoseFilesAreGoneShowAsMissing) {
    AddSlideshowWithTracks({{"kept.wav", 1}, {"gone before opening.wav", 1}, {"gone while open.wav", 1}});
    project.paths.projectFile = home / "music.prg";
    ASSERT_TRUE(SaveProject(project, false));

    // One file goes while the project is closed, so opening it puts the default music in its place.
    std::filesystem::remove(project.Slideshow(0).AudioTrack(1).sourcePath);
    OpenPage();
    page->ProjectAboutToBeReplaced();
    project.RemoveAllSlideshows();
    ASSERT_TRUE(LoadProject(project));
    page->ProjectReplaced();
    EXPECT_EQ(project.Slideshow(0).AudioTrack(1).sourcePath, project.paths.defaultMusicFile);

    // Another goes while the project is open.
    std::filesystem::remove(project.Slideshow(0).AudioTrack(2).sourcePath);
    page->PageShown();

    const MusicList& list = *page->List();
    EXPECT_EQ(ListColumn(MusicList::COLUMN_FILE_NAME),
              (Strings{"kept.wav", std::string("gone before opening.wav") + kMissingMark,
                       std::string("gone while open.wav") + kMissingMark}));
    EXPECT_TRUE(list.topLevelItem(0)->toolTip(MusicList::COLUMN_FILE_NAME).isEmpty());
    EXPECT_TRUE(list.topLevelItem(1)->toolTip(MusicList::COLUMN_FILE_NAME).contains("default music"));
    EXPECT_TRUE(list.topLevelItem(2)->toolTip(MusicList::COLUMN_FILE_NAME).contains("gone while open.wav"));
    EXPECT_NE(list.topLevelItem(2)->foreground(MusicList::COLUMN_START), list.topLevelItem(0)->foreground(MusicList::COLUMN_START));
    EXPECT_TRUE(prompter.asked.empty());
}
