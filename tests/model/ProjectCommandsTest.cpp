/*
 * Tests AddSlideshowWithPictures, which creates a named slideshow, shows an open-file chooser and
 * fills the slideshow with the chosen pictures. Fixture points the home folder at a temporary
 * folder through VISTAMO_HOME, so the log file and default music live there. It also installs a
 * scripted chooser and prompter and an observer that counts change notifications. Tests check the
 * return code (0 when a slideshow is added, 1 when none is), the project's slideshows, the log
 * text, and what the chooser and prompter recorded.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "model/CProject.h"
#include "model/PictureFiles.h"
#include "model/ProjectCommands.h"
#include "model/ProjectObserver.h"
#include "platform/AppFolders.h"
#include "support/ScopedEnv.h"
#include "support/ScriptedFileChooser.h"
#include "support/ScriptedPrompter.h"
#include "support/TestPictures.h"

namespace {

class CountingObserver final : public ProjectObserver {
public:
    // The constructor installs this object as the observer and the destructor installs nullptr, so
    // notifications never reach it after it is destroyed.
    CountingObserver() { Install(this); }
    ~CountingObserver() override { Install(nullptr); }
    void SlideshowsChanged() override { ++slideshows; }
    void SizeChanged() override { ++sizes; }
    int slideshows = 0;
    int sizes = 0;
};

// Reads the whole log file from the current home folder, in binary mode so that line ends stay
// exactly as written.
std::string LogText() {
    std::ifstream in(AppFolders::HomeFolder() / "log.txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Fixture {
    TempFolder home;
    // Members are built in declaration order, so the variable is set before the project and
    // observer exist and is restored only after they are destroyed.
    ScopedEnv homeEnv{"VISTAMO_HOME", home.Path().string()};
    TempFolder pictures;
    CProject project{"/data"};
    ScriptedFileChooser chooser;
    ScriptedPrompter prompter;
    CountingObserver observer;

    Fixture() {
        project.paths.appPath = home.Path().string();
        project.paths.workingPath = (home.Path() / "Project_1").string();
        project.paths.defaultMusicFile = home / "menu_pic/default.mp3";
        project.paths.imageSearchPath = "/start/here";
    }
    // Adds one group holding one profile with the given video bitrate text and an audio bitrate of
    // 0, so a high video rate alone drives the project's estimated size.
    void UseProfile(const std::string& videoKbps) {
        auto profile = std::make_unique<COutputProfile>();
        profile->Param(PARAM_VIDEO_BITRATE)->current.text = videoKbps;
        profile->Param(PARAM_AUDIO_BITRATE)->current.text = "0";
        auto group = std::make_unique<CProfileGroup>();
        group->profiles.push_back(std::move(profile));
        project.profiles.groups.push_back(std::move(group));
    }
};

}  // namespace

TEST(AddSlideshowWithPictures, KeepsTheReadablePicturesWithTheDefaultMusic) {
    Fixture f;
    const std::string a = WritePicture(f.pictures, "a.png", 8, 6);
    const std::string b = WritePicture(f.pictures, "b.jpg", 8, 6);
    const std::string text = f.pictures.Write("notes.png", "not a picture");
    // One chooser answer with three files; notes.png holds text, not a picture, and must be
    // dropped while a and b keep their order.
    f.chooser.openAnswers.push_back({a, text, b});

    EXPECT_EQ(AddSlideshowWithPictures(f.project), 0);

    ASSERT_EQ(f.project.SlideshowCount(), 1);
    const CSlideshow& show = f.project.Slideshow(0);
    EXPECT_EQ(show.name, "Slideshow_0");
    ASSERT_EQ(show.PictureCount(), 2);
    EXPECT_EQ(show.Picture(0).renderFile, a);
    EXPECT_EQ(show.Picture(1).renderFile, b);
    EXPECT_EQ(show.AudioTrackCount(), 1);
    // The image search path moves to the folder the files were chosen from.
    EXPECT_EQ(f.project.paths.imageSearchPath, f.pictures.Path().string());
    EXPECT_EQ(f.project.modified, 1);
    EXPECT_NE(LogText().find(": Add Slideshow named Slideshow_0\n"), std::string::npos);
    EXPECT_EQ(f.observer.slideshows, 1);
    EXPECT_EQ(f.observer.sizes, 1);

    ASSERT_EQ(f.chooser.shown.size(), 1u);
    EXPECT_EQ(f.chooser.shown[0].start, "/start/here");
    // Eight filters: the first, "Supported files", lists every readable extension, and the last is
    // the WMF EMF filter.
    ASSERT_EQ(f.chooser.shown[0].filters.size(), 8u);
    EXPECT_EQ(f.chooser.shown[0].filters[0].description, "Supported files");
    // The classic list first, then every other format the image container reads, and nothing it cannot.
    const std::string supported = f.chooser.shown[0].filters[0].patterns;
    EXPECT_EQ(supported.rfind("*.bmp;*.gif;*.jpg;*.jpeg;*.png;*.ico;*.tif;*.tiff;*.wmf;*.emf;", 0), 0u);
    for (const char* extension : {"heic", "avif", "webp", "tga", "pcx", "jp2", "pnm"})
        EXPECT_NE(supported.find(std::string("*.") + extension + ";"), std::string::npos) << extension;
    // Each pattern in the first filter, turned into a file name such as "a.png", must map to a
    // nonzero image type.
    std::stringstream patterns(supported);
    for (std::string pattern; std::getline(patterns, pattern, ';');)
        EXPECT_NE(PictureFiles::ImageTypeOfExtension("a" + pattern.substr(1)), 0) << pattern;
    EXPECT_EQ(f.chooser.shown[0].filters[7].description, "WMF EMF files");
}

TEST(AddSlideshowWithPictures, CancelledOrEmptyChoicesLeaveNoSlideshow) {
    // Both a cancelled chooser and a choice holding only an unreadable file must return 1, keep
    // the earlier slideshow current, log no addition and leave the observer with exactly one
    // slideshow change.
    for (const bool cancelled : {true, false}) {
        Fixture f;
        f.project.AddSlideshow("Kept");
        if (!cancelled)
            f.chooser.openAnswers.push_back({f.pictures.Write("broken.jpg", "garbage")});
        EXPECT_EQ(AddSlideshowWithPictures(f.project), 1);
        ASSERT_EQ(f.project.SlideshowCount(), 1);
        EXPECT_EQ(f.project.Slideshow(0).name, "Kept");
        EXPECT_EQ(f.project.currentSlideshow, 0);
        EXPECT_EQ(LogText().find("Add Slideshow named"), std::string::npos);
        EXPECT_EQ(f.observer.slideshows, 1);
    }
}

TEST(AddSlideshowWithPictures, APictureThatMakesTheProjectOversizeIsTakenOutAgain) {
    Fixture f;
    // At this rate one picture stays under the size limit and two go over it, so the second is
    // taken out again after a single prompt that starts with the size warning.
    f.UseProfile("100000000");  // a few seconds are above 4500 MB; a lone picture lasts under a second
    f.chooser.openAnswers.push_back({WritePicture(f.pictures, "a.png", 8, 6), WritePicture(f.pictures, "b.png", 8, 6)});
    EXPECT_EQ(AddSlideshowWithPictures(f.project), 0);
    ASSERT_EQ(f.project.SlideshowCount(), 1);
    ASSERT_EQ(f.project.Slideshow(0).PictureCount(), 1);
    EXPECT_EQ(f.project.Slideshow(0).Picture(0).fileName, "a.png");
    ASSERT_EQ(f.prompter.asked.size(), 1u);
    EXPECT_EQ(f.prompter.asked[0].text.substr(0, 22), "Length Is over 4000M! ");
}

TEST(AddSlideshowWithPictures, ARefusedNameAsksNothingMore) {
    Fixture f;
    // Filling the project to kSlideshowLimit gets the new name refused. The user is told the
    // maximum is reached and then told of the name conflict, and the chooser is never shown.
    for (int i = 0; i < CProject::kSlideshowLimit; ++i)
        f.project.AddSlideshow(f.project.NextSlideshowName());
    EXPECT_EQ(AddSlideshowWithPictures(f.project), 1);
    EXPECT_EQ(f.project.SlideshowCount(), CProject::kSlideshowLimit);
    EXPECT_TRUE(f.chooser.shown.empty());
    ASSERT_EQ(f.prompter.asked.size(), 2u);
    EXPECT_EQ(f.prompter.asked[0].text, "get to Max slideshow count 50!");
    EXPECT_EQ(f.prompter.asked[1].text, "Slideshow name conflict or is NULL!");
    EXPECT_EQ(f.prompter.asked[1].icon, PromptIcon::Question);
}
