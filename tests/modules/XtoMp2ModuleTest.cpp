/*
 * Tests the audio conversion module loaded at run time: GetFileTimeLength reports a file's length
 * in whole seconds and xToMp2 converts it to Layer II at 44100 Hz stereo, returning 0 on success,
 * 1 on failure and 2 when the optional stop callback asks it to stop. Each test makes its sources
 * with ffmpeg in a temporary folder and checks the results through ffprobe and the files left
 * behind. A refused, failed or stopped conversion must leave no target file, and a failing one
 * must not touch the source.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "audioconv/XtoMp2.h"
#include "platform/ModuleLibrary.h"
#include "support/TempFolder.h"
#include "support/TestMusic.h"

namespace {

std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class XtoMp2Module : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(module.Loaded()) << module.Error();
        ASSERT_NE(measure, nullptr);
        ASSERT_NE(convert, nullptr);
    }

    // The module is declared before the pointers, so the library is loaded before Find looks up
    // the symbols.
    const ModuleLibrary module{VISTAMO_DATA_BUILD_DIR "/libxToMp2.so"};
    decltype(GetFileTimeLength)* measure = module.Find<decltype(GetFileTimeLength)>("GetFileTimeLength");
    decltype(xToMp2)* convert = module.Find<decltype(xToMp2)>("xToMp2");
    TempFolder temp;
};

struct Music {
    std::string name;
    double seconds;
    int rate;
    int channels;
    std::string codecArgs;
};

// What people bring: the usual formats, odd rates and channel counts, a sound shorter than a second.
const Music kMusic[] = {
    {"tone.mp3", 3.5, 44100, 2, ""},
    {"tone.mp2", 2.5, 48000, 2, ""},
    {"mono.wav", 2.5, 22050, 1, ""},
    {"six.wav", 2.5, 11025, 6, ""},
    {"tone.wma", 2.5, 44100, 2, "-c:a wmav2"},
    {"tone.flac", 2.5, 96000, 2, ""},
    {"tone.ogg", 2.5, 44100, 2, "-c:a libvorbis"},
    {"tone.opus", 2.5, 48000, 2, "-c:a libopus"},
    {"tone.m4a", 2.5, 44100, 2, "-c:a aac"},
    {"short.wav", 0.4, 8000, 1, ""},
};

}  // namespace

TEST_F(XtoMp2Module, MeasuresAndConvertsEveryFormatToOneRateAndLayout) {
    for (const Music& music : kMusic) {
        SCOPED_TRACE(music.name);
        const std::string source = MakeTone(temp / music.name, music.seconds, music.rate, music.channels, music.codecArgs);
        // Lengths are whole seconds rounded down, except that under a second counts as 1: 3.5
        // gives 3 and 0.4 gives 1.
        EXPECT_EQ(measure(source.c_str()), music.seconds < 1.0 ? 1 : int(music.seconds));

        const std::string target = temp / (music.name + ".mp2");
        // nullptr means no stop callback.
        ASSERT_EQ(convert(source.c_str(), target.c_str(), nullptr), 0);
        const auto probe = ProbeStream(target, "a:0");
        // Whatever the source's codec, rate or channel count, the output is MP2 at 44100 Hz with
        // two channels.
        EXPECT_EQ(probe.at("codec_name"), "mp2");
        EXPECT_EQ(probe.at("sample_rate"), "44100");
        EXPECT_EQ(probe.at("channels"), "2");
        // The last frame is filled up with silence; lossy sources may add their own padding.
        EXPECT_NEAR(Mp2Seconds(probe), music.seconds, 2 * kMp2FrameSeconds);
    }
}

// Whole-second MP3s measure their length exactly, not a second less.
TEST_F(XtoMp2Module, MeasuresWholeSecondMp3sExactly) {
    // Whole-second tones at two rates, of 3, 4 and 7 s each.
    for (const int rate : {44100, 48000})
        for (const int seconds : {3, 4, 7}) {
            const std::string name = std::to_string(seconds) + "s" + std::to_string(rate) + ".mp3";
            const std::string source = MakeTone(temp / name, seconds, rate);
            EXPECT_EQ(measure(source.c_str()), seconds) << name;
        }
}

TEST_F(XtoMp2Module, MeasuresAnHourLongFile) {
    const std::string path = temp / "long.flac";
    // 4000 s of silence, more than an hour, as FLAC at 8000 Hz mono.
    const std::string command =
        "ffmpeg -nostdin -v error -f lavfi -i anullsrc=r=8000:cl=mono -t 4000 -c:a flac " + Quote(path);
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(measure(path.c_str()), 4000);
}

TEST_F(XtoMp2Module, RefusesWhatCannotBePlayed) {
    const std::string wav = MakeTone(temp / "real.wav", 1.5, 22050, 1);
    const std::string mp3 = MakeTone(temp / "real.mp3", 1.5);
    // Each entry must measure 0 and fail to convert: a missing file, an empty one, text, a WAV cut
    // to its first 30 bytes, noise, a WAV at 1000 Hz, and two lists that name a real MP3.
    const std::string bad[] = {
        temp / "missing.mp3",
        temp.Write("empty.mp3", ""),
        temp.Write("text.mp3", "this is not music\n"),
        temp.Write("header.wav", Contents(wav).substr(0, 30)),
        temp.Write("noise.wav", std::string(4096, '\x5a')),
        MakeTone(temp / "slow.wav", 2.5, 1000, 1),
        // A playlist would make us read other files; it is not music.
        temp.Write("list.m3u8", "#EXTM3U\n#EXTINF:1,\n" + mp3 + "\n"),
        temp.Write("concat.txt", "ffconcat version 1.0\nfile '" + mp3 + "'\n"),
    };
    for (const std::string& path : bad) {
        SCOPED_TRACE(path);
        EXPECT_EQ(measure(path.c_str()), 0);
        const std::string target = path + ".mp2";
        EXPECT_EQ(convert(path.c_str(), target.c_str(), nullptr), 1);
        // A refused conversion leaves no target behind.
        EXPECT_FALSE(std::filesystem::exists(target));
    }
}

TEST_F(XtoMp2Module, ATruncatedFilePlaysWhatItHolds) {
    const std::string whole = Contents(MakeTone(temp / "whole.mp3", 4.5));
    // The first half of the bytes of a 4.5 s MP3.
    const std::string half = temp.Write("half.mp3", whole.substr(0, whole.size() / 2));
    const int seconds = measure(half.c_str());
    EXPECT_GE(seconds, 1);
    EXPECT_LE(seconds, 3);
    const std::string target = temp / "half.mp2";
    ASSERT_EQ(convert(half.c_str(), target.c_str(), nullptr), 0);
    // Conversion keeps what the bytes hold: about half of 4.5 s, 2.25 s, within half a second.
    EXPECT_NEAR(Mp2Seconds(ProbeStream(target, "a:0")), 2.25, 0.5);
}

TEST_F(XtoMp2Module, ConvertedFilesJoinedByteForByteAreOneStream) {
    // Three sources differing in format, rate and channel count.
    const std::string parts[] = {MakeTone(temp / "a.wav", 1.5, 22050, 1), MakeTone(temp / "b.mp3", 2.5),
                                 MakeTone(temp / "c.flac", 1.5, 96000, 6)};
    std::string joined;
    double seconds = 0.0;
    for (const std::string& part : parts) {
        const std::string target = part + ".mp2";
        ASSERT_EQ(convert(part.c_str(), target.c_str(), nullptr), 0);
        seconds += Mp2Seconds(ProbeStream(target, "a:0"));
        joined += Contents(target);
    }
    const auto probe = ProbeStream(temp.Write("joined.mp2", joined), "a:0");
    EXPECT_EQ(probe.at("codec_name"), "mp2");
    // The joined bytes must probe as one MP2 stream whose length is exactly the sum of the parts,
    // so each converted file is a run of whole frames at one rate and layout.
    EXPECT_DOUBLE_EQ(Mp2Seconds(probe), seconds);
}

TEST_F(XtoMp2Module, StopsWhenAskedAndLeavesNoFile) {
    const std::string source = MakeTone(temp / "tone.wav", 5.5);
    struct Counter {
        int polls = 0;
        int stopAt = 0;
    } counter{0, 10};
    // The callback counts its polls and returns 1, asking to stop, on the stopAt-th one; the
    // context pointer carries the counter.
    const XtoMp2Stop stop{[](void* context) {
                              auto* c = static_cast<Counter*>(context);
                              return ++c->polls >= c->stopAt ? 1 : 0;
                          },
                          &counter};
    const std::string target = temp / "tone.mp2";
    // 2 means stopped on request, and exactly 10 polls shows the conversion stops at the first
    // request.
    EXPECT_EQ(convert(source.c_str(), target.c_str(), &stop), 2);
    EXPECT_EQ(counter.polls, 10);
    EXPECT_FALSE(std::filesystem::exists(target));

    counter = {0, 1 << 30};  // a request that never comes
    EXPECT_EQ(convert(source.c_str(), target.c_str(), &stop), 0);
    // A 5.5 s source is polled more than 10 times when nothing asks it to stop.
    EXPECT_GT(counter.polls, 10);
}

TEST_F(XtoMp2Module, FailsWithoutHarmWhenTheTargetCannotBeWritten) {
    const std::string source = MakeTone(temp / "tone.mp2", 1.5);
    const std::string before = Contents(source);
    // A missing folder and a target equal to the source both fail with 1, and the source keeps its
    // bytes.
    EXPECT_EQ(convert(source.c_str(), (temp / "no/such/folder/out.mp2").c_str(), nullptr), 1);
    EXPECT_EQ(convert(source.c_str(), source.c_str(), nullptr), 1);
    EXPECT_EQ(Contents(source), before);
}
