// The music page's preview area: the first picture of the slideshow chosen in the tree, its size
// with the aspect setting, and the slideshow preview played there with the project's music.
#include <filesystem>

#include "MusicPageTest.h"
#include "model/CSlideshowEditor.h"
#include "render/CPreviewPlayer.h"

namespace {

using Page = MusicPage;
constexpr QRgb kBlack = 0xFF000000u;

class MusicPreviewTest : public MusicPageTest {
protected:
    // Slideshows whose first pictures are wide, in the given colours, each with a second picture.
    void AddSlideshowsStartingWith(std::initializer_list<QColor> colours) {
        int s = 0;
        for (const QColor& colour : colours) {
            const std::string name = "Show" + std::to_string(s);
            ASSERT_EQ(project.AddSlideshow(name), 0);
            CSlideshowEditor editor(project, project.Slideshow(s));
            editor.AddPicture(WritePicture(home, name + "-first.png", 200, 100, colour), project.setting);
            editor.AddPicture(WritePicture(home, name + "-second.png", 64, 48, Qt::white), project.setting);
            ++s;
        }
        ASSERT_EQ(AttachTrack(project, project.Slideshow(0), Tone("tune.wav", 30), project.paths.workingPath), 0);
        project.CheckLength();
    }

    void Choose(int slideshow) { page->Tree()->setCurrentItem(page->Tree()->SlideshowNode(slideshow)); }
    QRgb Centre() const { return page->Preview()->Screen().pixel(112, page->Preview()->height() / 2); }
    QRgb Top() const { return page->Preview()->Screen().pixel(112, 2); }
};

}  // namespace

TEST_F(MusicPreviewTest, ChoosingASlideshowShowsItsFirstPictureFittedOnBlack) {
    AddSlideshowsStartingWith({Qt::blue, Qt::green});
    project.currentSlideshow = 1;
    OpenPage();
    EXPECT_EQ(page->Commands().ChosenSlideshow(), 1);  // the page opens on the current slideshow
    EXPECT_EQ(Centre(), qRgb(0, 255, 0));
    EXPECT_EQ(Top(), kBlack);  // 2:1 in 4:3, so black above and below

    Choose(0);
    EXPECT_EQ(page->Commands().ChosenSlideshow(), 0);
    EXPECT_EQ(Centre(), qRgb(0, 0, 255));

    // The root counts as the first slideshow; a picture that cannot be read leaves the area black.
    std::filesystem::remove(project.Slideshow(1).Picture(0).renderFile);
    Choose(1);
    EXPECT_EQ(Centre(), kBlack);
    page->Tree()->setCurrentItem(page->Tree()->Root());
    EXPECT_EQ(page->Commands().ChosenSlideshow(), 0);
    EXPECT_EQ(Centre(), qRgb(0, 0, 255));
}

TEST_F(MusicPreviewTest, AreaFollowsTheAspectSettingWhenThePageIsInitialisedAgain) {
    AddSlideshowsStartingWith({Qt::blue});
    OpenPage();
    const struct {
        int aspect;
        QSize size;
    } cases[] = {{1, {224, 126}}, {0, {224, 168}}};
    for (const auto& c : cases) {
        project.paths.aspectRatio = c.aspect;
        page->PageShown();  // what the main window does on 1156
        EXPECT_EQ(page->Preview()->size(), c.size);
        EXPECT_EQ(page->Preview()->Screen().size(), c.size);
        EXPECT_EQ(Centre(), qRgb(0, 0, 255));
        // The frame around the area follows it once the layout has had its turn.
        auto* frame = page->findChild<QWidget*>("PreviewFrame");
        EXPECT_TRUE(QTest::qWaitFor([&] { return frame->contentsRect().size() == c.size + QSize(6, 6); }));
    }
}

TEST_F(MusicPreviewTest, PreviewPlaysTheChosenSlideshowWithTheProjectsMusicUntilStopped) {
    AddSlideshowsStartingWith({Qt::blue, Qt::green});
    OpenPage();
    int ended = 0;
    QObject::connect(&notices, &Notifications::showPreviewEnded, &notices, [&] { ++ended; }, Qt::QueuedConnection);
    Choose(1);
    Click(Page::IDC_PREVIEW_SLIDESHOW);
    EXPECT_TRUE(IsPreviewRunning());
    EXPECT_TRUE(music.Player().Sounding());
    const int musicButtons[] = {Page::IDC_ADD,  Page::IDC_DEL,        Page::IDC_UP,
                                Page::IDC_DOWN, Page::IDC_PLAY_MUSIC, Page::IDC_STOP_MUSIC_PLAY};
    for (int id : musicButtons)
        EXPECT_FALSE(Button(id)->isEnabled()) << id;
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->Preview()->FramesShown() >= 3; }, 10000));

    Click(Page::IDC_STOP_PREVIEW);
    EXPECT_FALSE(IsPreviewRunning());
    EXPECT_FALSE(music.Player().Playing());
    EXPECT_EQ(ended, 1);
    for (int id : musicButtons)
        EXPECT_TRUE(Button(id)->isEnabled()) << id;
    EXPECT_EQ(Centre(), qRgb(0, 255, 0));  // the still first picture of the chosen slideshow
}

TEST_F(MusicPreviewTest, MusicButtonsComeBackWhenTheShowHasPlayedToItsEnd) {
    AddSlideshowsStartingWith({Qt::blue});
    project.Slideshow(0).pictures.pop_back();  // the lead-in alone
    project.CheckLength();
    OpenPage();
    Click(Page::IDC_PREVIEW_SLIDESHOW);
    EXPECT_FALSE(Button(Page::IDC_PLAY_MUSIC)->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return Button(Page::IDC_PLAY_MUSIC)->isEnabled(); }, 10000));
    EXPECT_FALSE(IsPreviewRunning());
    EXPECT_TRUE(Button(Page::IDC_ADD)->isEnabled());
    EXPECT_GT(page->Preview()->FramesShown(), 0);
}

TEST_F(MusicPreviewTest, CommandsDoNothingWithoutASlideshow) {
    OpenPage();
    EXPECT_EQ(page->List()->topLevelItemCount(), 0);
    for (int id : {Page::IDC_ADD, Page::IDC_DEL, Page::IDC_UP, Page::IDC_DOWN, Page::IDC_PLAY_MUSIC,
                   Page::IDC_STOP_MUSIC_PLAY, Page::IDC_PREVIEW_SLIDESHOW, Page::IDC_STOP_PREVIEW})
        Click(id);
    EXPECT_FALSE(IsPreviewRunning());
    EXPECT_FALSE(music.Player().Playing());
    EXPECT_TRUE(prompter.asked.empty());
    EXPECT_TRUE(chooser.shown.empty());
    EXPECT_EQ(Centre(), kBlack);
}
