/*
 * Tests CSlideshowEditor, which edits one slideshow of a project: adding, moving, sorting and
 * removing pictures, and setting their timing, effect, transition and temporary folder. Fixture
 * builds a project with one slideshow of generated pictures and clears the modified flag, so each
 * test sees only the changes its own calls make. Editor() makes a new editor over the same project
 * and slideshow on each call, so all state lives in the project. Order() reads the picture numbers
 * back from the file names to compare whole orderings.
 */
#include <gtest/gtest.h>

#include <QImage>

#include <utime.h>

#include "model/CProject.h"
#include "model/CSlideshowEditor.h"
#include "model/CTransitionBlind.h"
#include "model/PictureFiles.h"
#include "support/ScriptedRandom.h"
#include "support/TestPictures.h"

namespace {

// A project with one slideshow of generated pictures named p0.png, p1.png, …
struct Fixture {
    TempFolder folder;
    CProject project{"/data"};
    CSlideshow* show = nullptr;

    explicit Fixture(int pictures = 0) {
        project.paths.workingPath = folder.Path().string();
        // Created up front since the slideshow's working files, such as its cover, go into
        // workingPath/temp.
        std::filesystem::create_directory(folder.Path() / "temp");
        project.AddSlideshow("Show");
        show = &project.Slideshow(0);
        for (int i = 0; i < pictures; ++i)
            EXPECT_EQ(Editor().AddPicture(Picture(i), project.setting), 0);
        // Cleared so a test's check of modified reflects only its own edits.
        project.modified = 0;
    }
    CSlideshowEditor Editor() { return CSlideshowEditor(project, *show); }
    // Writes an 8 by 6 picture named p<i>.png in the folder and returns its path.
    std::string Picture(int i) const { return WritePicture(folder, "p" + std::to_string(i) + ".png", 8, 6); }
    std::vector<int> Order() const {
        std::vector<int> order;
        for (const auto& picture : show->pictures)
            order.push_back(std::stoi(picture->fileName.substr(1)));
        return order;
    }
};

}  // namespace

TEST(SlideshowEditor, AddRefusesDuplicatesAndWhatIsNoPicture) {
    Fixture f;
    const std::string picture = f.Picture(0);
    EXPECT_EQ(f.Editor().AddPicture(picture, f.project.setting), 0);
    // The same path again is refused with 1, as are a text file with a picture extension, a
    // missing file and an empty path.
    EXPECT_EQ(f.Editor().AddPicture(picture, f.project.setting), 1);
    EXPECT_EQ(f.Editor().AddPicture(f.folder.Write("notes.png", "not a picture"), f.project.setting), 1);
    EXPECT_EQ(f.Editor().AddPicture(f.folder / "missing.png", f.project.setting), 1);
    EXPECT_EQ(f.Editor().AddPicture("", f.project.setting), 1);
    EXPECT_EQ(f.show->PictureCount(), 1);
    // Only the one accepted picture counts toward the length.
    EXPECT_EQ(f.show->frameCount, 28);
    EXPECT_EQ(f.project.modified, 1);
    // the first picture becomes the cover
    EXPECT_EQ(QImage(QString::fromStdString(f.show->coverFile)).size(), QSize(80, 60));

    // once the first copy was turned, its renderFile is elsewhere and the file may come again
    ASSERT_EQ(PictureFiles::RotateLeftAndSave(f.show->Picture(0), f.folder.Path().string()), 0);
    EXPECT_EQ(f.Editor().AddPicture(picture, f.project.setting), 0);
}

TEST(SlideshowEditor, AddCopiesTheProjectSetting) {
    Fixture f;
    f.project.setting.effect.displaySeconds = 6;
    f.project.setting.effect.effectInitType = EFFECT_LEVEL_PAN;
    f.project.setting.tempPath = "/tmp/t";
    ScriptedRandom script({32767, 32767});  // the effect id, then the Alpha mode of the clone
    ASSERT_EQ(f.Editor().AddPicture(f.Picture(0), f.project.setting), 0);
    const CPictureItem& picture = f.show->Picture(0);
    EXPECT_EQ(picture.setting.effect.displaySeconds, 6);
    // A pan level with these draws is expected to give PAN_DOWN_TO_UP as the picture's effect.
    EXPECT_EQ(picture.setting.effect.effectId, EFFECT_PAN_DOWN_TO_UP);
    EXPECT_EQ(picture.setting.tempPath, "/tmp/t");
}

TEST(SlideshowEditor, MovePicturesBeforeAndAfter) {
    struct Case {
        std::vector<int> sources;
        int target;
        bool before;
        std::vector<int> order;
        std::vector<int> movedTo;
        int result;
    };
    // Each case lists the sources, the target, whether to place before it, the expected order, the
    // sources rewritten to their new places and the result, the target's new index. E.g. moving 5
    // and 7 before 2 gives 0 1 5 7 2 3 4 6 8, the moved pictures at 2 and 3 and the target at 4. A
    // -1 source stays as it is and so do the sources after it, while a source past the end makes
    // the result -1 after the earlier ones moved.
    const Case cases[] = {
        {{5, 7}, 2, true, {0, 1, 5, 7, 2, 3, 4, 6, 8}, {2, 3}, 4},
        {{1, 3}, 6, true, {0, 2, 4, 5, 1, 3, 6, 7, 8}, {4, 5}, 6},
        {{0}, 8, false, {1, 2, 3, 4, 5, 6, 7, 8, 0}, {8}, 7},
        {{6}, 1, false, {0, 1, 6, 2, 3, 4, 5, 7, 8}, {2}, 1},
        {{4}, 4, true, {0, 1, 2, 3, 4, 5, 6, 7, 8}, {4}, 4},
        {{3, -1, 5}, 0, true, {3, 0, 1, 2, 4, 5, 6, 7, 8}, {0, -1, 5}, 1},
        {{2, 9}, 0, true, {2, 0, 1, 3, 4, 5, 6, 7, 8}, {0, 9}, -1},
    };
    for (const Case& c : cases) {
        Fixture f(9);
        std::vector<int> sources = c.sources;
        EXPECT_EQ(f.Editor().MovePictures(sources, c.target, c.before), c.result);
        EXPECT_EQ(f.Order(), c.order);
        EXPECT_EQ(sources, c.movedTo);
        // Every case marks the project modified, even the one that leaves the order unchanged.
        EXPECT_EQ(f.project.modified, 1);
    }
}

TEST(SlideshowEditor, MovesAndSwapsWithinTheList) {
    Fixture f(3);
    EXPECT_EQ(f.Editor().MovePictureUp(2), 0);
    EXPECT_EQ(f.Order(), (std::vector<int>{0, 2, 1}));
    // Moving the first up and the last down change nothing yet report 0; only an index past the
    // end gives 1.
    EXPECT_EQ(f.Editor().MovePictureUp(0), 0);
    EXPECT_EQ(f.Editor().MovePictureDown(2), 0);
    EXPECT_EQ(f.Editor().MovePictureDown(3), 1);
    EXPECT_EQ(f.Editor().SwapPictures(0, 2), 0);
    EXPECT_EQ(f.Order(), (std::vector<int>{1, 2, 0}));
    f.project.modified = 0;
    // Swapping a picture with itself gives 1 yet still marks the project modified.
    EXPECT_EQ(f.Editor().SwapPictures(1, 1), 1);
    EXPECT_EQ(f.project.modified, 1);
}

TEST(SlideshowEditor, SortsByNameAndDateAndRemembersThePlaces) {
    Fixture f;
    const char* names[] = {"b.png", "C.png", "a.png", "b2.png"};
    // The times run differently from the names so the sorts disagree: by time ascending the order
    // is C, b2, b, a.
    const time_t times[] = {300, 100, 400, 200};
    for (int i = 0; i < 4; ++i) {
        const std::string path = WritePicture(f.folder, names[i], 4, 4);
        const utimbuf stamp{times[i], times[i]};
        utime(path.c_str(), &stamp);
        ASSERT_EQ(f.Editor().AddPicture(path, f.project.setting), 0);
        f.show->Picture(i).fileTime = times[i];  // the file system may keep a birth time instead
    }
    auto names_ = [&] {
        std::vector<std::string> result;
        for (const auto& picture : f.show->pictures)
            result.push_back(picture->fileName);
        return result;
    };
    f.Editor().SortByName(true);
    // Names compare case-sensitively by character code, so C comes before a, and b.png before
    // b2.png because the dot sorts before 2.
    EXPECT_EQ(names_(), (std::vector<std::string>{"C.png", "a.png", "b.png", "b2.png"}));
    // C.png was added second, so its sortIndex holds 1, its place before sorting.
    EXPECT_EQ(f.show->Picture(0).sortIndex, 1);
    f.Editor().SortByName(false);
    EXPECT_EQ(names_(), (std::vector<std::string>{"b2.png", "b.png", "a.png", "C.png"}));
    f.Editor().SortByDate(true);
    EXPECT_EQ(names_(), (std::vector<std::string>{"C.png", "b2.png", "b.png", "a.png"}));
    f.Editor().SortByDate(false);
    EXPECT_EQ(names_(), (std::vector<std::string>{"a.png", "b.png", "b2.png", "C.png"}));
}

TEST(SlideshowEditor, RemovingTheCoverMovesItToTheFirstPicture) {
    Fixture f(4);
    f.Editor().SetCoverIndex(2);
    // Deleting the cover file lets the test see it made again.
    std::filesystem::remove(f.show->coverFile);
    const auto removed = f.Editor().RemovePictures({1, 2});
    ASSERT_EQ(removed.size(), 2u);
    EXPECT_EQ(removed[0]->fileName, "p2.png");  // the last listed index goes first
    EXPECT_EQ(f.Order(), (std::vector<int>{0, 3}));
    // With the cover's picture gone, the cover falls back to index 0 and its file is written
    // again.
    EXPECT_EQ(f.show->coverIndex, 0);
    EXPECT_TRUE(std::filesystem::exists(f.show->coverFile));
    // Out-of-range indexes give nullptr and 1 rather than changing anything.
    EXPECT_EQ(f.Editor().RemovePicture(7), nullptr);
    EXPECT_EQ(f.Editor().SetCoverIndex(5), 1);
}

TEST(SlideshowEditor, TimingEffectAndTransitionOfListedPictures) {
    Fixture f(3);
    // Index 9 is past the end and is skipped; the other listed pictures get 10 seconds, and
    // unlisted picture 1 keeps its 3.
    f.Editor().SetDisplaySeconds({0, 2, 9}, 10);
    f.Editor().SetTransitionSeconds({1}, 0);
    EXPECT_EQ(f.show->Picture(0).setting.effect.displaySeconds, 10);
    EXPECT_EQ(f.show->Picture(1).setting.effect.displaySeconds, 3);
    // 12, 3 and 12 seconds at 29.97 frames, plus the lead-in, less 2 + 10 seconds
    EXPECT_EQ(f.show->frameCount, 476);

    {
        ScriptedRandom script({0, 32767});
        // The scripted draws pick an effect id per listed picture, 0 for the first and 7 for the
        // second with these values.
        f.Editor().SetEffectLevel({0, 1}, EFFECT_LEVEL_PAN);
    }
    EXPECT_EQ(f.show->Picture(0).setting.effect.effectId, 0);
    EXPECT_EQ(f.show->Picture(1).setting.effect.effectId, 7);
    // The level picks the ids but is not stored on the pictures, which keep EFFECT_LEVEL_NONE.
    EXPECT_EQ(f.show->Picture(1).setting.effect.effectInitType, EFFECT_LEVEL_NONE);

    CTransitionBlind blind;
    blind.SetParam(1, 5);
    f.Editor().SetTransition({0, 2}, blind);
    EXPECT_EQ(f.show->Picture(0).setting.effect.transition->type, TRANSITION_BLIND);
    EXPECT_EQ(f.show->Picture(2).setting.effect.transition->Param(1), 5);
    // Each listed picture gets its own copy of the transition, not a shared object.
    EXPECT_NE(f.show->Picture(0).setting.effect.transition.get(), f.show->Picture(2).setting.effect.transition.get());
    // Unlisted picture 1 keeps its Alpha transition.
    EXPECT_EQ(f.show->Picture(1).setting.effect.transition->type, TRANSITION_ALPHA);
}

TEST(SlideshowEditor, TempFolderMovesEveryTemporaryFile) {
    Fixture f(2);
    // Only picture 1 is turned, so only its renderFile is a temporary copy that moves with the
    // folder.
    ASSERT_EQ(PictureFiles::RotateRightAndSave(f.show->Picture(1), f.folder.Path().string()), 0);
    f.show->audioTracks.push_back(std::make_unique<CAudioTrack>("/music/song.mp3", f.folder.Path().string()));
    f.Editor().SetTempFolder("/new/temp");
    EXPECT_EQ(f.show->audioFile, "/new/temp/Show.mp2");
    EXPECT_EQ(f.show->coverFile, "/new/temp/cover_Show.bmp");
    EXPECT_EQ(f.show->outputFile, "/new/temp/Show.mpg");
    EXPECT_EQ(f.show->AudioTrack(0).tempMp2Path, "/new/temp/song.mp2");
    // An unturned picture renders from its original, which SetTempFolder leaves where it is.
    EXPECT_EQ(f.show->Picture(0).renderFile, f.show->Picture(0).originalFile);
    EXPECT_EQ(f.show->Picture(1).renderFile, "/new/temp/p1.png");
}
