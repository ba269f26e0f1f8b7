/*
 * Drives MusicPlayer with fake playback pieces that write every request into one shared Recorder.
 * The service hands out sessions only while hasOutput is set, and a session renders only the files
 * listed in lengths. The timer keeps just its latest callback, and firing it with Expire stands
 * for a track reaching its end. The event list therefore shows the order of run, timer and stop
 * calls. The same fixture checks PcmSource decoding and the hand-over between preview and music
 * through ProjectPreviewMusic.
 */
#include <gtest/gtest.h>

#include <map>

#include "produce/MusicPlayer.h"
#include "produce/PcmSource.h"
#include "produce/ProjectPreviewMusic.h"
#include "render/CPreviewPlayer.h"
#include "produce/ProduceFixture.h"
#include "support/TestMusic.h"

using namespace std::chrono_literals;
using Strings = std::vector<std::string>;

namespace {

// An audio output that records what it was asked to do, and a timer the test fires.
struct Recorder {
    Strings events;
    std::map<std::string, std::chrono::milliseconds> lengths;  // files it can play
    bool hasOutput = true;
    // The callback of the running timer; it is empty when none runs or after Cancel.
    std::function<void()> pending;
};

class FakeSession final : public PlaybackSession {
public:
    explicit FakeSession(Recorder& r) : recorder(r) {}
    bool Render(const std::string& path) override {
        file = path;
        // Rendering fails for any file missing from lengths, which Duration relies on, because at
        // throws for an unknown file.
        return recorder.lengths.count(path) != 0;
    }
    std::chrono::milliseconds Duration() const override { return recorder.lengths.at(file); }
    void Run() override { recorder.events.push_back("run " + file); }
    void Stop() override { recorder.events.push_back("stop " + file); }

private:
    Recorder& recorder;
    std::string file;
};

class FakeService final : public PlaybackService {
public:
    explicit FakeService(Recorder& r) : recorder(r) {}
    std::unique_ptr<PlaybackSession> CreateSession() override {
        // A null session stands for a machine with no audio output.
        return recorder.hasOutput ? std::make_unique<FakeSession>(recorder) : nullptr;
    }

private:
    Recorder& recorder;
};

class FakeTimer final : public PlaybackTimer {
public:
    explicit FakeTimer(Recorder& r) : recorder(r) {}
    void Start(std::chrono::milliseconds delay, std::function<void()> expired) override {
        recorder.events.push_back("timer " + std::to_string(delay.count()));
        recorder.pending = std::move(expired);
    }
    void Cancel() override { recorder.pending = nullptr; }

private:
    Recorder& recorder;
};

class MusicPlayerTest : public ProduceFixture {
protected:
    MusicPlayerTest() { recorder.lengths = {{"a.mp3", 3000ms}, {"b.wav", 1500ms}}; }

    // The track has played its length.
    void Expire() {
        ASSERT_TRUE(recorder.pending) << "no timer running";
        // The callback is taken out before it runs, so a timer it starts for the next track is not
        // wiped.
        auto expired = std::exchange(recorder.pending, nullptr);
        expired();
    }

    Recorder recorder;
    FakeService service{recorder};
    FakeTimer timer{recorder};
    // Declared after the fakes it refers to, so they are built before the player and destroyed
    // after it.
    MusicPlayer player{project.paths, service, timer};
};

}  // namespace

TEST_F(MusicPlayerTest, PlaysEachFileForItsLengthInOrderAndStopsAtTheEnd) {
    project.paths.loopAudio = 0;
    player.PlayTracks({"a.mp3", "b.wav"});
    player.PlayTracks({"b.wav"});  // already playing
    Expire();
    EXPECT_TRUE(player.Sounding());
    Expire();
    EXPECT_FALSE(player.Sounding());  // the music has ended, though the player still counts as playing
    // The second PlayTracks call added no events, and each track's timer runs for that track's
    // length in lengths.
    EXPECT_EQ(recorder.events, (Strings{"run a.mp3", "timer 3000", "stop a.mp3", "run b.wav", "timer 1500", "stop b.wav"}));
    EXPECT_FALSE(recorder.pending);
    EXPECT_TRUE(player.Playing());  // until StopPlaying
    // Each track start sets up its own session, so the module message and the render message
    // appear once per track.
    EXPECT_EQ(LogMessages(), (Strings{"Init audio player module ok!", "Render file ok!", "Init audio player module ok!",
                                      "Render file ok!"}));
}

TEST_F(MusicPlayerTest, StartsOverWhileLoopingAndStopsOnRequest) {
    project.paths.loopAudio = 1;
    player.PlayTracks({"a.mp3", "b.wav"});
    Expire();
    Expire();
    // With loopAudio set, the end of b.wav starts a.mp3 again with a new timer.
    EXPECT_EQ(recorder.events.back(), "timer 3000");
    player.StopPlaying();
    EXPECT_EQ(recorder.events, (Strings{"run a.mp3", "timer 3000", "stop a.mp3", "run b.wav", "timer 1500", "stop b.wav",
                                        "run a.mp3", "timer 3000", "stop a.mp3"}));
    EXPECT_FALSE(player.Playing());
    EXPECT_FALSE(recorder.pending);

    recorder.events.clear();
    player.PlayTracks({"b.wav"});
    EXPECT_EQ(recorder.events, (Strings{"run b.wav", "timer 1500"}));
}

TEST_F(MusicPlayerTest, StaysSilentWithoutOutputOrForAFileItCannotPlay) {
    recorder.hasOutput = false;
    player.PlayTracks({"a.mp3"});
    EXPECT_FALSE(player.Playing());
    EXPECT_FALSE(player.Sounding());

    recorder.hasOutput = true;
    player.PlayTracks({"broken.mp3", "a.mp3"});
    // A file that cannot be rendered stops the whole list, so a.mp3 after it never runs.
    EXPECT_FALSE(player.Playing());
    player.PlayTracks({});
    EXPECT_FALSE(player.Playing());
    EXPECT_TRUE(recorder.events.empty());
    // No output logs the graph-builder failure. The broken file logs a working module and then a
    // render failure, and the empty list logs nothing.
    EXPECT_EQ(LogMessages(), (Strings{"Init IID_IGraphBuilder failed!", "Init audio player module ok!",
                                      "Render file failed, there is no need audio player module installed!"}));
}

TEST_F(MusicPlayerTest, DecodesMusicToStereoSamplesForTheOutput) {
    const std::string tone = MakeTone(music / "tone.ogg", 1.5, 22050, 1, "-c:a libvorbis");
    PcmSource source;
    ASSERT_TRUE(source.Load(tone));
    EXPECT_NEAR(double(source.Duration().count()), 1500.0, 30.0);
    qint64 bytes = 0;
    char block[4096];
    while (const qint64 read = source.read(block, sizeof block))
        bytes += read;
    // The tone is mono at 22050 Hz, yet the output counts at kSampleRate and kChannels with two
    // bytes per sample and lasts about 1.5 s.
    EXPECT_NEAR(double(bytes) / (PcmSource::kSampleRate * PcmSource::kChannels * 2), 1.5, 0.05);

    PcmSource bad;
    EXPECT_FALSE(bad.Load(music.Write("bad.mp3", "no music here")));
    EXPECT_FALSE(bad.Load(music / "missing.wav"));
}

TEST_F(MusicPlayerTest, SlideshowPreviewStopsWhatPlaysAndPlaysTheProjectsMusic) {
    project.paths.loopAudio = 0;
    Show().audioTracks.push_back(std::make_unique<CAudioTrack>("a.mp3", project.paths.workingPath));
    Show().audioTracks.push_back(std::make_unique<CAudioTrack>("b.wav", project.paths.workingPath));
    project.AddSlideshow("Other");  // its own list plays no part
    project.Slideshow(1).audioTracks.push_back(std::make_unique<CAudioTrack>("c.mp3", project.paths.workingPath));
    player.PlayTracks({"b.wav"});

    ProjectPreviewMusic projectMusic(project, player);
    CPreviewPlayer previews;
    previews.SetMusic(&projectMusic);
    CShowPreviewJob job;
    job.slideshow = &project.Slideshow(1);
    // Starting a preview of slideshow 1 stops the playing b.wav and starts the tracks of slideshow
    // 0, not those of the previewed slideshow.
    ASSERT_EQ(previews.StartShowPreview(job), 0);
    previews.StopPreview();
    // StopPreview leaves the music running, since no stop follows the last start.
    EXPECT_EQ(recorder.events, (Strings{"run b.wav", "timer 1500", "stop b.wav", "run a.mp3", "timer 3000"}));
    Expire();
    EXPECT_EQ(recorder.events.back(), "timer 1500");
}
