/*
 * Tests the encoding driver. A profile's eight parameter texts become the module's encoder
 * arguments, and MakeSlideshowVideo and EncodeSlideshow succeed or fail around loading the
 * ZenoEncoder module. Both return 0 for success and 1 for failure. The run log in the home folder
 * is read back line by line to see which set-up steps ran. Each case counts the log's lines first,
 * so only the messages it added are compared.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "model/CProject.h"
#include "model/CSlideshowEditor.h"
#include "platform/AppFolders.h"
#include "produce/EncodingDriver.h"
#include "support/MediaProbe.h"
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

// The messages of the run log from the given line on, without their time stamps.
std::vector<std::string> LogMessagesFrom(std::size_t first) {
    std::istringstream lines(LogText());
    std::vector<std::string> messages;
    std::size_t count = 0;
    for (std::string line; std::getline(lines, line); ++count)
        if (count >= first)
            messages.push_back(line.size() > 24 ? line.substr(24) : line);
    return messages;
}

std::size_t LogLineCount() {
    const std::string text = LogText();
    // The newline count is the index of the next line to be written, which LogMessagesFrom takes
    // as its start.
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace

TEST(EncoderArguments, CodecNamesAreMappedForTheModule) {
    struct Case {
        std::array<std::string, 8> profile;
        std::array<const char*, 5> expected;  // audio codec, rate, sample rate, channel, video codec
    };
    // h264 with aac maps to libfaac, xvid to libxvid and mp3 to libmp3lame. amr_nb forces
    // libamr_nb at 12.2k, 8000 Hz and one channel, with h263p, whatever the profile asks. Names
    // without a mapping, such as AAC and mpeg1video, pass through unchanged, and both bitrates
    // gain a kb suffix.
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
    // An empty temporary folder as the data folder, so the encoder module cannot be found there.
    ScopedEnv noModules("VISTAMO_DATA", data.Path().string());
    CProject project("/data");
    project.paths.workingPath = work.Path().string();
    for (const char* name : {"A", "B"}) {
        project.AddSlideshow(name);
        CSlideshowEditor(project, project.Slideshow(project.currentSlideshow))
            .AddPicture(WritePicture(work, std::string(name) + ".png", 8, 6), project.setting);
    }
    // Slideshow 0 holds 300 of the 400 frames, so slideshow 1 begins three quarters in and is a
    // quarter of the work.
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
    // On failure the progress info still describes slideshow 1: base 49151 is 65535 times 0.75
    // rounded down, and share 0.25 is 100 of 400 frames.
    EXPECT_EQ(control.progressInfo.base, 49151);
    EXPECT_FLOAT_EQ(control.progressInfo.share, 0.25f);
    EXPECT_TRUE(std::filesystem::exists(oldOutput));  // replaced only by a complete file
    // No progress callback fires, since the failure comes before any rendering.
    EXPECT_EQ(calls, 0);
    const std::string log = LogText();
    const std::size_t begin = log.find("Begin make Slideshow video index:1\n");
    ASSERT_NE(begin, std::string::npos) << log;
    EXPECT_NE(log.find("begin Load ZenoEncoder\n", begin), std::string::npos);
    // Loading stops after its begin line, and the missing end line shows the module never loaded.
    EXPECT_EQ(log.find("End Load ZenoEncoder", begin), std::string::npos);
    EXPECT_NE(log.find("End make Slideshow return value:1\n", begin), std::string::npos);
}

TEST(EncodingDriver, ASlideshowWithoutPicturesNeverTouchesTheModule) {
    CSlideshow empty("Empty", "/program", "/work");
    CProductionJob job;
    job.slideshow = &empty;
    const std::string before = LogText();
    // A slideshow with no pictures returns 1 without writing a single log line.
    EXPECT_EQ(EncodeSlideshow(job), 1);
    EXPECT_EQ(LogText(), before);
}

TEST(EncodingDriver, SetUpFailsWithOneAndTheLogShowsHowFarItGot) {
    TempFolder work, incompleteData;
    std::filesystem::copy_file(INCOMPLETE_ENCODER, incompleteData / "ZenoEncoder.so");
    CProject project("/data");
    project.paths.workingPath = work.Path().string();
    project.AddSlideshow("Show");
    CSlideshow& slideshow = project.Slideshow(0);
    CSlideshowEditor(project, slideshow).AddPicture(WritePicture(work, "a.png", 8, 6), project.setting);
    slideshow.outputFile = work / "Show.3gp";
    slideshow.audioFile = work / "missing.mp2";  // silence
    const auto phone = Profile({"h263", "176x144", "256", "25", "amr_nb", "12", "8000", "1 (mono)"});
    // 100x100 is a frame size the module's table lacks, so set-up fails after the module has
    // loaded.
    const auto oddSize = Profile({"h263", "100x100", "256", "25", "amr_nb", "12", "8000", "1 (mono)"});
    const std::string begin = "begin Load ZenoEncoder";
    const std::string loaded = "End Load ZenoEncoder";

    struct Case {
        const char* what;
        std::string dataFolder;
        const COutputProfile* profile;
        int result;
        std::vector<std::string> log;
    };
    // The first two cases load the module and then fail before any init line. The module lacking
    // closeEncoder fails right after the begin line. Only the working case logs the init line with
    // the mapped arguments.
    const Case cases[] = {
        {"a frame size the table lacks", VISTAMO_DATA_BUILD_DIR, oddSize.get(), 1, {begin, loaded}},
        {"no current profile", VISTAMO_DATA_BUILD_DIR, nullptr, 1, {begin, loaded}},
        {"a module without closeEncoder", incompleteData.Path().string(), phone.get(), 1, {begin}},
        {"a set-up that works",
         VISTAMO_DATA_BUILD_DIR,
         phone.get(),
         0,
         {begin, loaded,
          "Begin init encoder rectScreen:176,144. m2vFile:" + slideshow.outputFile + ", strAudioPath:" +
              slideshow.audioFile +
              ", strACodec:libamr_nb, strARate:12.2k, strASample:8000, strAChannel:1, strVCodec:h263p, strVRate:256kb",
          "End init encoder"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedEnv data("VISTAMO_DATA", c.dataFolder);
        CProductionJob job;
        job.slideshow = &slideshow;
        job.profile = c.profile;
        const std::size_t before = LogLineCount();
        EXPECT_EQ(EncodeSlideshow(job), c.result);
        EXPECT_EQ(LogMessagesFrom(before), c.log);
        // Only a successful set-up leaves an output file, so the failing cases produce none.
        EXPECT_EQ(std::filesystem::exists(slideshow.outputFile), c.result == 0);
    }
    // The opening of a one-picture slideshow: one second of frames.
    EXPECT_EQ(ProbeStream(slideshow.outputFile, "v:0").at("nb_read_frames"), "25");
}
