#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "model/CProject.h"
#include "model/CSlideshowEditor.h"
#include "platform/AppFolders.h"
#include "produce/EncodingDriver.h"
#include "support/ScopedEnv.h"
#include "support/TestPictures.h"

namespace {

// A profile with the given parameter texts, 1 to 8.
std::unique_ptr<COutputProfile> Profile(const std::array<std::string, 8>& texts) {
    auto profile = std::make_unique<COutputProfile>();
    for (int no = 1; no <= 8; ++no)
        profile->Param(no)->current.text = texts[no - 1];
    return profile;
}

std::string LogText() {
    std::ifstream in(AppFolders::HomeFolder() / "log.txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(EncoderArguments, CodecNamesAreMappedForTheModule) {
    struct Case {
        std::array<std::string, 8> profile;
        std::array<const char*, 5> expected;  // audio codec, rate, sample rate, channel, video codec
    };
    const Case cases[] = {
        {{"h264", "320x240", "768", "29.97", "aac", "128", "44100", "2 (stereo)"},
         {"libfaac", "128kb", "44100", "2", "h264"}},
        {{"xvid", "640x480", "1500", "25", "mp3", "96", "22050", "1 (mono)"},
         {"libmp3lame", "96kb", "22050", "1", "libxvid"}},
        {{"h263", "176x144", "256", "29.97", "amr_nb", "128", "44100", "2 (stereo)"},
         {"libamr_nb", "12.2k", "8000", "1", "h263p"}},
        {{"mpeg1video", "352x240", "1150", "29.97", "AAC", "224", "48000", "2"},
         {"AAC", "224kb", "48000", "2", "mpeg1video"}},
    };
    CSlideshow slideshow("Show", "/program", "/work/Project_1");
    for (const Case& c : cases) {
        const EncoderArguments a = EncoderArgumentsFor(*Profile(c.profile), slideshow);
        SCOPED_TRACE(c.profile[4]);
        EXPECT_EQ(a.audioCodec, c.expected[0]);
        EXPECT_EQ(a.audioBitrate, c.expected[1]);
        EXPECT_EQ(a.sampleRate, c.expected[2]);
        EXPECT_EQ(a.channel, c.expected[3]);
        EXPECT_EQ(a.videoCodec, c.expected[4]);
        EXPECT_EQ(a.videoBitrate, c.profile[2] + "kb");
        EXPECT_EQ(a.size, c.profile[1]);
        EXPECT_EQ(a.frameRate, c.profile[3]);
        EXPECT_EQ(a.outputPath, slideshow.outputFile);
        EXPECT_EQ(a.audioPath, slideshow.audioFile);
    }
}

TEST(EncodingDriver, AMissingModuleFailsBeforeAnythingIsRendered) {
    TempFolder data, work;
    ScopedEnv noModules("VISTAMO_DATA", data.Path().string());
    CProject project("/data");
    project.paths.workingPath = work.Path().string();
    for (const char* name : {"A", "B"}) {
        project.AddSlideshow(name);
        CSlideshowEditor(project, project.Slideshow(project.currentSlideshow))
            .AddPicture(WritePicture(work, std::string(name) + ".png", 8, 6), project.setting);
    }
    project.Slideshow(0).frameCount = 300;
    project.Slideshow(1).frameCount = 100;
    project.totalFrames = 400;
    const std::string oldOutput = work.Write("B.mp4", "an old video");
    project.Slideshow(1).outputFile = oldOutput;
    project.currentSlideshow = 1;

    ProductionControl control;
    int calls = 0;
    control.progressCallback = [&](int, const ProgressInfo&) { ++calls; };
    EXPECT_EQ(MakeSlideshowVideo(project, control), 1);

    EXPECT_EQ(control.progressInfo.tag, 5);
    EXPECT_EQ(control.progressInfo.index, 1);
    EXPECT_EQ(control.progressInfo.base, 49151);
    EXPECT_FLOAT_EQ(control.progressInfo.share, 0.25f);
    EXPECT_FALSE(std::filesystem::exists(oldOutput));
    EXPECT_EQ(calls, 0);
    const std::string log = LogText();
    const std::size_t begin = log.find("Begin make Slideshow video index:1\n");
    ASSERT_NE(begin, std::string::npos) << log;
    EXPECT_NE(log.find("begin Load ZenoEncoder\n", begin), std::string::npos);
    EXPECT_EQ(log.find("End Load ZenoEncoder", begin), std::string::npos);
    EXPECT_NE(log.find("End make Slideshow return value:1\n", begin), std::string::npos);
}

TEST(EncodingDriver, ASlideshowWithoutPicturesNeverTouchesTheModule) {
    CSlideshow empty("Empty", "/program", "/work");
    CProductionJob job;
    job.slideshow = &empty;
    const std::string before = LogText();
    EXPECT_EQ(EncodeSlideshow(job), 1);
    EXPECT_EQ(LogText(), before);
}
