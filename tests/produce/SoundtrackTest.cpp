/*
 * Exercises the soundtrack stage of production: attaching music to a slideshow, counting how often
 * the music repeats, converting each track to a temporary MP2 file and joining them into one
 * soundtrack file. The Soundtrack fixture builds on ProduceFixture's project and music folder.
 * Attach goes through AttachTrack, while AddTrack skips measuring by setting a duration directly.
 * Prepare calls SetSoundtrackPaths first, which assigns each track's tempMp2Path and the
 * slideshow's audioFile that PrepareSoundtrack then uses. Results are read back as return codes (0
 * done, 1 failed, 2 stopped), logged messages and the files left on disk.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>

#include <filesystem>
#include <thread>

#include "model/TrackList.h"
#include "platform/AutoResetEvent.h"
#include "platform/UniqueFd.h"
#include "produce/ProduceFixture.h"
#include "produce/Soundtrack.h"
#include "support/ScriptedPrompter.h"
#include "support/TestMusic.h"

namespace fs = std::filesystem;

namespace {

using Strings = std::vector<std::string>;

class Soundtrack : public ProduceFixture {
protected:
    // A rejected file still returns 0 here: AttachTrack reports the rejection through the
    // prompter, as the bad.mp3 case below shows.
    void Attach(const std::string& path) {
        ASSERT_EQ(AttachTrack(project, Show(), path, project.paths.workingPath), 0) << path;
    }
    // Gives a track a fixed duration without probing any file, so RepeatCount can be tested with
    // exact numbers; every such track names the same music/t.mp3.
    void AddTrack(int seconds) {
        Show().audioTracks.push_back(std::make_unique<CAudioTrack>(music / "t.mp3", project.paths.workingPath));
        Show().audioTracks.back()->SetDuration(seconds);
    }
    int Prepare() {
        SetSoundtrackPaths(project);
        return PrepareSoundtrack(project, Show().audioTracks, Show().audioFile, stop);
    }

    // Passed to PrepareSoundtrack, which checks it between steps; being auto-reset, the set state
    // is consumed when the preparation sees it.
    AutoResetEvent stop;
};

// Cheap long music: 8 kHz mono 8-bit.
std::string Wav(const TempFolder& folder, const std::string& name, double seconds) {
    return MakeTone(folder / name, seconds, 8000, 1, "-c:a pcm_u8");
}

}  // namespace

// Durations are cut to whole seconds (100.5 s gives 00:01:40) and each start is the sum of the
// earlier durations: 0, 100, 150, 180 s. The unreadable bad.mp3 is not appended, so four tracks
// remain.
TEST_F(Soundtrack, AttachedFilesAreMeasuredByTheModule) {
    ScriptedPrompter prompter;
    Attach(Wav(music, "a.wav", 100.5));
    Attach(Wav(music, "b.wav", 50.5));
    Attach(Wav(music, "c.wav", 30.5));
    const std::string silence = music / "long.flac";
    // The lavfi anullsrc source generates 4000 s of silence cheaply, enough to show hours in the
    // duration text (01:06:40).
    ASSERT_EQ(std::system(("ffmpeg -nostdin -v error -f lavfi -i anullsrc=r=8000:cl=mono -t 4000 " + Quote(silence)).c_str()), 0);
    Attach(silence);
    const std::string bad = music.Write("bad.mp3", "not music");
    Attach(bad);

    Strings starts;
    Strings durations;
    for (const auto& track : Show().audioTracks) {
        starts.push_back(track->startText);
        durations.push_back(track->durationText);
    }
    EXPECT_EQ(starts, (Strings{"00:00:00", "00:01:40", "00:02:30", "00:03:00"}));
    EXPECT_EQ(durations, (Strings{"00:01:40", "00:00:50", "00:00:30", "01:06:40"}));
    EXPECT_EQ(prompter.Texts(), Strings{"file:'" + bad + "' is not a legal mp3 file, so it will not be added!"});
}

// The cases fit running time divided by the music's total plus one when looping: 250 / 100 + 1 =
// 3, 99 / 100 + 1 = 1, 100 / 100 + 1 = 2. Without looping, with no tracks or with no running time,
// the count stays 1.
TEST_F(Soundtrack, RepeatCountCoversTheRunningTime) {
    struct Case {
        std::vector<int> durations;
        int runningSeconds;
        bool loop;
        int repeats;
    };
    const Case cases[] = {
        {{60, 40}, 250, true, 3}, {{60, 40}, 250, false, 1}, {{60, 40}, 99, true, 1}, {{60, 40}, 100, true, 2},
        {{}, 250, true, 1},       {{}, 250, false, 1},       {{60}, 0, true, 1},
    };
    for (const Case& c : cases) {
        Show().audioTracks.clear();
        for (int seconds : c.durations)
            AddTrack(seconds);
        SetRunningSeconds(c.runningSeconds);
        project.paths.loopAudio = c.loop;
        EXPECT_EQ(RepeatCount(project, Show().audioTracks), c.repeats) << c.runningSeconds << (c.loop ? " loop" : "");
    }
}

TEST_F(Soundtrack, JoinsConvertedTracksIntoOneStreamRepeatedToCoverTheShow) {
    // Parts of whole Layer II frames, so that no part ends on a frame filled up with silence.
    const auto seconds = [](int frames) { return frames * kMp2FrameSeconds; };
    Attach(MakeTone(music / "a.mp3", seconds(100)));            // 2 s as measured
    Attach(MakeTone(music / "b.wav", seconds(80), 22050));      // 2 s, another rate
    Attach(MakeTone(music / "c.flac", seconds(60), 44100, 1));  // 1 s, mono
    SetRunningSeconds(12);
    // The measured durations are 2 + 2 + 1 = 5 s, so 12 s of show gives 12 / 5 = 2, plus one.
    ASSERT_EQ(RepeatCount(project, Show().audioTracks), 3);  // 12 / 5 + 1
    ASSERT_EQ(Prepare(), 0);

    const std::string looped = Contents(Show().audioFile);
    // Three equal thirds show that the soundtrack is one joined stream written three times byte
    // for byte.
    ASSERT_EQ(looped.size() % 3, 0u);
    const std::size_t third = looped.size() / 3;
    EXPECT_EQ(looped.substr(0, third), looped.substr(third, third));
    EXPECT_EQ(looped.substr(0, third), looped.substr(2 * third));
    const auto probe = ProbeStream(Show().audioFile, "a:0");
    // Whatever the inputs' rates and channel counts, the joined stream comes out as 44.1 kHz
    // stereo MP2.
    EXPECT_EQ(probe.at("codec_name"), "mp2");
    EXPECT_EQ(probe.at("sample_rate"), "44100");
    EXPECT_EQ(probe.at("channels"), "2");
    // Checks the real length of the frames, not the truncated measures, within one frame.
    EXPECT_NEAR(Mp2Seconds(probe), 3 * seconds(100 + 80 + 60), kMp2FrameSeconds);
    // Each temporary MP2 file is removed once the join is done.
    for (const auto& track : Show().audioTracks)
        EXPECT_FALSE(fs::exists(track->tempMp2Path));

    // Each track logs three messages in attach order, then the join adds its begin and end
    // markers.
    Strings log;
    for (const auto& track : Show().audioTracks)
        log.insert(log.end(), {"Load audio converter module ok", "convering mp3 file " + track->sourcePath,
                               "converted mp3 file resault: 0"});
    log.insert(log.end(), {"begin join all mp2 file", "end join all mp2 file"});
    EXPECT_EQ(LogMessages(), log);

    // Without looping the soundtrack is a single copy; this second Prepare also replaces the
    // earlier looped file.
    project.paths.loopAudio = 0;
    ASSERT_EQ(Prepare(), 0);
    EXPECT_EQ(Contents(Show().audioFile), looped.substr(0, third));
}

TEST_F(Soundtrack, StopBeforeOrDuringConversionEndsWithTwo) {
    Attach(Wav(music, "a.wav", 2.5));
    Attach(Wav(music, "b.wav", 2.5));
    // Set before preparing: the first conversion returns 2, the second track is never converted
    // and no soundtrack is written.
    stop.Set();
    EXPECT_EQ(Prepare(), 2);
    EXPECT_FALSE(fs::exists(Show().audioFile));
    EXPECT_EQ(LogMessages(), (Strings{"Load audio converter module ok", "convering mp3 file " + Show().AudioTrack(0).sourcePath,
                                      "converted mp3 file resault: 2"}));
    // The preparation consumed the auto-reset stop, so a later run does not start out stopped.
    EXPECT_FALSE(stop.Poll());
}

TEST_F(Soundtrack, StopDuringTheJoinEndsWithTwo) {
    Attach(Wav(music, "a.wav", 2.5));
    Attach(Wav(music, "b.wav", 2.5));
    SetSoundtrackPaths(project);
    // The soundtrack is a pipe of one page: the join waits for the reader in the middle of the first
    // file, and the reader asks for the stop as soon as the first bytes come.
    const std::string soundtrack = Show().audioFile;
    // A FIFO at the soundtrack's path makes the join's writes block until the reader drains them.
    ASSERT_EQ(mkfifo(soundtrack.c_str(), 0600), 0);
    AutoResetEvent readerReady;
    bool small = false;
    std::size_t joined = 0;
    std::thread reader([&] {
        // O_NONBLOCK lets open return without waiting for a writer; F_SETPIPE_SZ returns the new
        // capacity, so a result above 0 means the pipe now holds one 4096-byte page.
        const UniqueFd pipe(open(soundtrack.c_str(), O_RDONLY | O_NONBLOCK));
        small = pipe.Valid() && fcntl(pipe.Get(), F_SETPIPE_SZ, 4096) > 0;
        // Prepare starts only after this, so the join never writes into a pipe of the default,
        // larger size.
        readerReady.Set();
        if (!small)
            return;
        pollfd wait{pipe.Get(), POLLIN, 0};
        char block[1024];
        // The 10 s timeout ends the loop if the join stalls instead of closing the pipe.
        while (poll(&wait, 1, 10000) > 0) {
            const ssize_t read = ::read(pipe.Get(), block, sizeof block);
            if (read <= 0)
                break;  // the join has closed the soundtrack
            joined += std::size_t(read);
            // Setting the stop on every chunk does no harm: an auto-reset event stays set until it
            // is consumed once.
            stop.Set();
        }
    });
    readerReady.Wait();
    // The thread is joined before FAIL returns, since destroying a joinable std::thread calls
    // std::terminate.
    if (!small) {
        reader.join();
        FAIL() << "no pipe of one page";
    }
    const int result = Prepare();
    reader.join();

    EXPECT_EQ(result, 2);
    // The join looked at the stop after the first file and wrote nothing more.
    EXPECT_EQ(joined, fs::file_size(Show().AudioTrack(0).tempMp2Path));
    EXPECT_EQ(LogMessages().back(), "begin join all mp2 file");
}

TEST_F(Soundtrack, WithoutTheModuleEveryFileIsTakenAndProductionFails) {
    TempFolder noModule;
    // Points the data folder at an empty directory, so the converter module cannot be loaded.
    ScopedEnv data("VISTAMO_DATA", noModule.Path().string());
    Attach(Wav(music, "a.wav", 2.5));
    // Without the module the file is still accepted, but its duration reads 00:00:01 instead of
    // the 2 s measured with it.
    EXPECT_EQ(Show().AudioTrack(0).durationText, "00:00:01");
    EXPECT_EQ(Prepare(), 1);
    EXPECT_EQ(LogMessages(), Strings{"Load audio converter module error"});
    EXPECT_FALSE(fs::exists(Show().audioFile));
}

TEST_F(Soundtrack, FailsForMusicThatCannotBeConvertedOrASoundtrackThatCannotBeWritten) {
    Attach(Wav(music, "a.wav", 2.5));
    // Attaching succeeded, so only the conversion meets the missing file and reports 1.
    fs::remove(Show().AudioTrack(0).sourcePath);  // gone since it was attached
    EXPECT_EQ(Prepare(), 1);
    EXPECT_EQ(LogMessages().back(), "converted mp3 file resault: 1");

    Attach(Wav(music, "b.wav", 2.5));
    // Drops the track whose source is gone, so this call fails only on the output path in a folder
    // that does not exist.
    Show().audioTracks.erase(Show().audioTracks.begin());
    SetSoundtrackPaths(project);
    EXPECT_EQ(PrepareSoundtrack(project, Show().audioTracks, music / "no/folder/sound.mp2", stop), 1);
}

// With no tracks, either loop setting returns 0 and leaves a zero-length soundtrack file.
TEST_F(Soundtrack, AnEmptyListGivesAnEmptySoundtrack) {
    for (const bool loop : {true, false}) {
        project.paths.loopAudio = loop;
        SetRunningSeconds(30);
        ASSERT_EQ(Prepare(), 0);
        EXPECT_TRUE(fs::exists(Show().audioFile));
        EXPECT_EQ(fs::file_size(Show().audioFile), 0u);
    }
}

TEST_F(Soundtrack, ConvertedFilesNeverShareAPathWithEachOtherOrTheMusic) {
    project.AddSlideshow("Other");
    const std::string temp = project.setting.tempPath;
    // old.mp2 already lies in the temp folder under the name its converted file would take.
    for (const std::string& path : {music / "song.mp3", music / "song.wav", music / "Holiday.mp3", temp + "/old.mp2"})
        Show().audioTracks.push_back(std::make_unique<CAudioTrack>(path, project.paths.workingPath));
    SetSoundtrackPaths(project);

    Strings converted;
    for (const auto& track : Show().audioTracks)
        converted.push_back(track->tempMp2Path);
    // Names come from the source's stem with _1 added on a clash: song.wav meets song.mp2,
    // Holiday.mp3 meets the soundtrack's Holiday.mp2, and old.mp2 would overwrite its own source.
    EXPECT_EQ(converted, (Strings{temp + "/song.mp2", temp + "/song_1.mp2", temp + "/Holiday_1.mp2", temp + "/old_1.mp2"}));
    EXPECT_EQ(Show().audioFile, temp + "/Holiday.mp2");
    // Every slideshow is given the same soundtrack path.
    EXPECT_EQ(project.Slideshow(1).audioFile, temp + "/Holiday.mp2");
}
