/*
 * Tests CSlideshow's length and timing. ComputeLength turns the pictures' display and transition
 * seconds into a frame count and a start time per picture. ComputeAudioStarts starts each audio
 * track after the ones before it, and the constructor names the slideshow's working files after
 * it. Show() builds a slideshow from a list of timings and computes its length.
 */
#include <gtest/gtest.h>

#include <vector>

#include "model/CSlideshow.h"

namespace {

struct Timing {
    int display;
    int transition;
    // NTSC unless a case names another system; each picture carries its own.
    int tv = TV_NTSC;
};

CSlideshow Show(const std::vector<Timing>& timings) {
    CSlideshow show("Holiday", "/prog", "/work/Project_1");
    for (const Timing& t : timings) {
        auto picture = std::make_unique<CPictureItem>();
        picture->setting.effect.displaySeconds = t.display;
        picture->setting.effect.transitionSeconds = t.transition;
        picture->setting.tvSystem = t.tv;
        show.pictures.push_back(std::move(picture));
    }
    // Called after every picture is in place, since the length depends on the whole list.
    show.ComputeLength();
    return show;
}

struct LengthCase {
    const char* what;
    std::vector<Timing> timings;
    int frames;
    std::vector<const char*> starts;
};

}  // namespace

TEST(Slideshow, LengthAndStartTimes) {
    // Each case gives the pictures' timings, the frame count and each picture's start text. With
    // two 3 and 2 second pictures the second starts at 00:00:04 under NTSC but at 00:00:05 when
    // the first is PAL. 3000 plus 600 seconds place the next picture at exactly 01:00:00.
    const LengthCase cases[] = {
        {"empty", {}, 0, {}},
        // 149 after the pictures, 178 with the lead-in, less 5 s of 29.97 frames: 28.15
        {"one NTSC picture", {{3, 2}}, 28, {"00:00:00"}},
        {"one PAL picture", {{3, 2, TV_PAL}}, 25, {"00:00:00"}},
        {"two NTSC pictures", {{3, 2}, {3, 2}}, 177, {"00:00:00", "00:00:04"}},
        {"the first picture's TV system rules", {{3, 2, TV_PAL}, {3, 2, TV_NTSC}}, 150, {"00:00:00", "00:00:05"}},
        {"no time at all", {{0, 0}, {0, 0}}, 0, {"00:00:00", "00:00:00"}},
        {"long show", {{3000, 600}, {10, 2}}, 18310, {"00:00:00", "01:00:00"}},
    };
    for (const LengthCase& c : cases) {
        const CSlideshow show = Show(c.timings);
        EXPECT_EQ(show.frameCount, c.frames) << c.what;
        for (std::size_t i = 0; i < c.starts.size(); ++i)
            EXPECT_EQ(show.Picture(int(i)).StartText(), c.starts[i]) << c.what << " picture " << i;
    }
}

TEST(Slideshow, SecondsUseTheFirstPicturesFrameRate) {
    EXPECT_EQ(Show({}).Seconds(), 0.0f);
    EXPECT_FLOAT_EQ(Show({{3, 2}}).Seconds(), 28 / 29.97f);
    // The PAL first picture sets the rate for the whole show: 150 frames at 25 per second is 6
    // seconds.
    EXPECT_FLOAT_EQ(Show({{3, 2, TV_PAL}, {3, 2}}).Seconds(), 150 / 25.0f);
}

TEST(Slideshow, FilesAreNamedAfterTheSlideshow) {
    const CSlideshow show("Holiday", "/prog", "/work/Project_1");
    EXPECT_EQ(show.videoStreamFile, "/work/Project_1/temp/Holiday.m2v");
    EXPECT_EQ(show.audioFile, "/work/Project_1/temp/Holiday.mp2");
    EXPECT_EQ(show.frameFile, "/work/Project_1/temp/Holiday.yuv");
    EXPECT_EQ(show.outputFile, "/work/Project_1/temp/Holiday.mpg");
    EXPECT_EQ(show.coverFile, "/work/Project_1/temp/cover_Holiday.bmp");
    EXPECT_EQ(show.coverIndex, 0);
    EXPECT_EQ(show.frameCount, 0);
}

TEST(Slideshow, AudioStartsFollowTheDurations) {
    CSlideshow show("Music", "/prog", "/work/Project_1");
    // Durations 100, 50 and 3850 seconds give starts 0, 100 (00:01:40) and 150 (00:02:30); 3850
    // seconds shows as 01:04:10.
    for (int seconds : {100, 50, 3850}) {
        show.audioTracks.push_back(std::make_unique<CAudioTrack>("/music/a.mp3", "/work/Project_1"));
        show.audioTracks.back()->SetDuration(seconds);
    }
    show.ComputeAudioStarts();
    EXPECT_EQ(show.AudioTrack(0).startText, "00:00:00");
    EXPECT_EQ(show.AudioTrack(1).startText, "00:01:40");
    EXPECT_EQ(show.AudioTrack(2).startText, "00:02:30");
    EXPECT_EQ(show.AudioTrack(2).durationText, "01:04:10");

    show.audioTracks.erase(show.audioTracks.begin());
    // After the 100-second track is removed, computing again moves the last track to 00:00:50,
    // after the 50-second one.
    show.ComputeAudioStarts();
    EXPECT_EQ(show.AudioTrack(0).startText, "00:00:00");
    EXPECT_EQ(show.AudioTrack(1).startText, "00:00:50");
}

TEST(AudioTrack, NamesItsConvertedCopyAfterTheFile) {
    const CAudioTrack track("/music/Summer Song.flac", "/work/Project_2");
    EXPECT_EQ(track.fileName, "Summer Song.flac");
    // Only the extension changes: the converted copy keeps the name with its space, in the working
    // path's temp folder.
    EXPECT_EQ(track.tempMp2Path, "/work/Project_2/temp/Summer Song.mp2");
    EXPECT_EQ(track.durationSeconds, 0);
}
