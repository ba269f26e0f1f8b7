/*
 * Tests CProject's list of slideshows: naming, adding with name checks and a limit of 50, and
 * removing and moving while currentSlideshow and each slideshow's index stay in step. It also
 * tests the project length and size estimate, which come from the frame counts, the TV system and
 * the current output profile's bit rates. The helpers build a project with a fixed working path
 * and modified cleared. ScriptedPrompter records the messages the project shows, so tests can
 * compare them as text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/CProject.h"
#include "model/TvSystem.h"
#include "support/ScriptedPrompter.h"

namespace {

// Besides collecting names, this checks that each slideshow's index equals its position, so every
// call also proves indices are renumbered after an add, remove or move.
std::vector<std::string> Names(const CProject& project) {
    std::vector<std::string> names;
    for (int i = 0; i < project.SlideshowCount(); ++i) {
        EXPECT_EQ(project.Slideshow(i).index, i);
        names.push_back(project.Slideshow(i).name);
    }
    return names;
}

CProject WithSlideshows(std::initializer_list<const char*> names) {
    CProject project("/data");
    project.paths.workingPath = "/work/Project_1";
    for (const char* name : names)
        project.AddSlideshow(name);
    // AddSlideshow marks the project modified; the flag is cleared so tests can see whether later
    // calls set it again.
    project.modified = 0;
    return project;
}

}  // namespace

TEST(ProjectSlideshows, NextNameStartsAtTheCountAndSkipsNamesInUse) {
    EXPECT_EQ(WithSlideshows({}).NextSlideshowName(), "Slideshow_0");
    // The search starts at the count: two slideshows give Slideshow_2, which is taken, and so is
    // 3, so Slideshow_4 is returned.
    EXPECT_EQ(WithSlideshows({"Slideshow_2", "Slideshow_3"}).NextSlideshowName(), "Slideshow_4");
    EXPECT_EQ(WithSlideshows({"Slideshow_0", "Slideshow_1"}).NextSlideshowName(), "Slideshow_2");
}

TEST(ProjectSlideshows, AddCutsLongNamesAndRefusesTakenOnes) {
    CProject project = WithSlideshows({});
    // AddSlideshow returns 0 on success and 1 on refusal. The name is cut to 15 characters, and
    // the audio file is "<name>.mp2" under the working path's temp folder.
    EXPECT_EQ(project.AddSlideshow("Summer holidays 2026"), 0);
    EXPECT_EQ(project.Slideshow(0).name, "Summer holidays");
    EXPECT_EQ(project.Slideshow(0).audioFile, "/work/Project_1/temp/Summer holidays.mp2");
    // After cutting, this name equals the first one, so it is refused, and so is the empty name.
    EXPECT_EQ(project.AddSlideshow("Summer holidays 1999"), 1);
    EXPECT_EQ(project.AddSlideshow(""), 1);
    EXPECT_EQ(project.AddSlideshow("Winter"), 0);
    // The newest slideshow becomes the current one.
    EXPECT_EQ(project.currentSlideshow, 1);
    EXPECT_EQ(Names(project), (std::vector<std::string>{"Summer holidays", "Winter"}));
}

TEST(ProjectSlideshows, NamesAreCutByCharactersAndMustStayInTheirFolder) {
    CProject project = WithSlideshows({});
    EXPECT_EQ(project.AddSlideshow("Sommerferien Köln 2026"), 0);
    // The cut counts UTF-8 characters, not bytes, so "ö" is kept whole.
    EXPECT_EQ(project.Slideshow(0).name, "Sommerferien Kö");  // 15 characters, 16 bytes
    EXPECT_EQ(project.AddSlideshow("日本の春休みの写真と思い出のアルバム"), 0);
    EXPECT_EQ(project.Slideshow(1).name, "日本の春休みの写真と思い出のア");
    // Names that step up a folder, contain a slash or hold an embedded NUL are refused, so a
    // slideshow's file stays in its folder.
    for (const std::string& name : {std::string("../outside"), std::string("a/b"), std::string("nul\0name", 8)})
        EXPECT_EQ(project.AddSlideshow(name), 1) << name;
    EXPECT_EQ(project.SlideshowCount(), 2);
}

TEST(ProjectSlideshows, TheFiftyFirstIsRefusedWithAMessage) {
    ScriptedPrompter prompter;
    CProject project = WithSlideshows({});
    for (int i = 0; i < CProject::kSlideshowLimit; ++i)
        ASSERT_EQ(project.AddSlideshow(project.NextSlideshowName()), 0);
    EXPECT_TRUE(prompter.asked.empty());
    project.modified = 0;
    EXPECT_EQ(project.AddSlideshow("One more"), 1);
    EXPECT_EQ(project.SlideshowCount(), 50);
    EXPECT_EQ(project.modified, 1);  // refusals mark the project too
    // Each refusal past the limit shows this exact message through the prompter.
    EXPECT_EQ(prompter.Texts(), (std::vector<std::string>{"get to Max slideshow count 50!"}));
}

TEST(ProjectSlideshows, RemovingKeepsTheCurrentSlideshowInRange) {
    CProject only = WithSlideshows({"A"});
    // RemoveSlideshow returns the removed slideshow, or nullptr for an index outside the list;
    // removing the only one leaves no current slideshow.
    EXPECT_NE(only.RemoveSlideshow(0), nullptr);
    EXPECT_EQ(only.currentSlideshow, -1);

    CProject three = WithSlideshows({"A", "B", "C"});
    ASSERT_EQ(three.currentSlideshow, 2);
    // Removing a slideshow before the current one shifts the current index down, here from 2 to 1.
    const auto removed = three.RemoveSlideshow(0);
    EXPECT_EQ(removed->name, "A");
    EXPECT_EQ(three.currentSlideshow, 1);
    EXPECT_EQ(Names(three), (std::vector<std::string>{"B", "C"}));
    EXPECT_EQ(three.RemoveSlideshow(5), nullptr);
    EXPECT_EQ(three.modified, 1);

    three.RemoveAllSlideshows();
    EXPECT_EQ(three.SlideshowCount(), 0);
    EXPECT_EQ(three.currentSlideshow, -1);
}

TEST(ProjectSlideshows, MovingCarriesTheCurrentSlideshow) {
    CProject project = WithSlideshows({"A", "B", "C"});
    // Moves return 0 even at the ends of the list, as with moving 0 up or 2 down, and return 1
    // only for an index outside it, such as 3 or -1. The current slideshow follows the one moved:
    // C at 2 moves up, so the current index goes from 2 to 1.
    EXPECT_EQ(project.MoveSlideshowUp(2), 0);
    EXPECT_EQ(project.currentSlideshow, 1);
    EXPECT_EQ(Names(project), (std::vector<std::string>{"A", "C", "B"}));
    EXPECT_EQ(project.MoveSlideshowUp(0), 0);
    EXPECT_EQ(project.MoveSlideshowDown(2), 0);
    EXPECT_EQ(project.MoveSlideshowDown(1), 0);
    EXPECT_EQ(project.currentSlideshow, 2);
    EXPECT_EQ(Names(project), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(project.MoveSlideshowDown(3), 1);
    EXPECT_EQ(project.MoveSlideshowUp(-1), 1);
}

TEST(ProjectSlideshows, TotalSecondsUseTheProjectsTvSystem) {
    CProject project = WithSlideshows({});
    // A tvSystem of zero counts at 29.97 fps, so 2997 frames are 100 seconds; at PAL's 25 fps they
    // are 119.88, truncated to 119.
    project.totalFrames = 2997;
    EXPECT_EQ(project.TotalSeconds(), 100);
    project.setting.tvSystem = 7;  // any nonzero value counts as PAL
    EXPECT_EQ(project.TotalSeconds(), 119);
}

namespace {

// One current profile with these bit rate texts.
void UseProfile(CProject& project, const std::string& videoKbps, const std::string& audioKbps) {
    auto profile = std::make_unique<COutputProfile>();
    profile->Param(PARAM_VIDEO_BITRATE)->current.text = videoKbps;
    profile->Param(PARAM_AUDIO_BITRATE)->current.text = audioKbps;
    // The profile goes into a single group, which makes it the project's current profile.
    auto group = std::make_unique<CProfileGroup>();
    group->profiles.push_back(std::move(profile));
    project.profiles.groups.push_back(std::move(group));
}

}  // namespace

TEST(ProjectLength, EstimatesTheSizeFromTheProfilesBitRates) {
    struct Case {
        int seconds;
        float megabytes;
        bool warned;
        bool oversize;
    };
    // The estimate grows with length; a warning comes above 4000 MB, while IsOversize holds for
    // 5060.3 MB but not for 4337.4 MB.
    for (const Case c : {Case{600, 86.7f, false, false}, Case{30000, 4337.4f, true, false},
                         Case{35000, 5060.3f, true, true}}) {
        ScriptedPrompter prompter;
        CProject project = WithSlideshows({"A"});
        project.setting.tvSystem = TV_PAL;
        // With PAL at 25 fps, CheckLength sums the slideshows' frames, so totalFrames equals
        // seconds times 25.
        project.Slideshow(0).frameCount = c.seconds * 25;
        UseProfile(project, "1000", "128");
        project.CheckLength();
        EXPECT_EQ(project.totalFrames, c.seconds * 25);
        EXPECT_NEAR(project.estimatedSizeMB, c.megabytes, 0.1f) << c.seconds;
        EXPECT_EQ(project.IsOversize(), c.oversize) << c.seconds;
        EXPECT_EQ(prompter.Texts(), c.warned ? std::vector<std::string>{"Length Is over 4000M! Please delete some Image "
                                                                         "or change Image display time in Preference "
                                                                         "Screen!"}
                                             : std::vector<std::string>{});
    }
}

TEST(ProjectLength, AFrameRateChoiceReachesEveryPictureAndLength) {
    ScriptedPrompter prompter;
    CProject project = WithSlideshows({"A", "B"});
    UseProfile(project, "1000", "128");
    CProfileParam& frameRate = *project.profiles.CurrentProfile()->Param(PARAM_VIDEO_FRAMERATE);
    // Choosing the "25" entry switches the project to PAL, and "29.97" switches it back.
    frameRate.entries = {{0, "29.97"}, {1, "25"}};
    for (int s = 0; s < 2; ++s)
        for (int i = 0; i < 3; ++i) {
            auto picture = std::make_unique<CPictureItem>();
            picture->setting.tvSystem = TV_NTSC;
            picture->setting.effect.displaySeconds = 4;
            picture->setting.effect.transitionSeconds = 1;
            project.Slideshow(s).pictures.push_back(std::move(picture));
        }

    // The fourth choice is the frame rate text. Applying it sets the project's and every picture's
    // TV system, recounts each slideshow's frames and marks the project modified.
    project.ApplyProfileChoices({"", "", "", "25", "", "", "", ""});
    EXPECT_EQ(project.setting.tvSystem, TV_PAL);
    EXPECT_EQ(project.modified, 1);
    for (int s = 0; s < 2; ++s) {
        for (const auto& picture : project.Slideshow(s).pictures)
            EXPECT_EQ(picture->setting.tvSystem, TV_PAL);
        EXPECT_EQ(project.Slideshow(s).frameCount, 25 + 2 * 5 * 25);  // the first picture's display is the lead-in
    }
    // Two slideshows of 275 frames each make 550 frames, which is 22 seconds at 25 fps.
    EXPECT_EQ(project.totalFrames, 2 * 275);
    EXPECT_EQ(project.TotalSeconds(), 22);

    project.ApplyProfileChoices({"", "", "", "29.97", "", "", "", ""});
    EXPECT_EQ(project.Slideshow(0).frameCount, 326);  // truncated at every picture
}

TEST(ProjectLength, WithoutAProfileOnlyTheFramesAreCounted) {
    ScriptedPrompter prompter;
    CProject project = WithSlideshows({"A", "B"});
    // With no profile, CheckLength only sums the frames; estimatedSizeMB keeps its old value and
    // no message is shown.
    project.Slideshow(0).frameCount = 100;
    project.Slideshow(1).frameCount = 50;
    project.estimatedSizeMB = 12.0f;
    project.CheckLength();
    EXPECT_EQ(project.totalFrames, 150);
    EXPECT_EQ(project.estimatedSizeMB, 12.0f);
    EXPECT_TRUE(prompter.asked.empty());
}
