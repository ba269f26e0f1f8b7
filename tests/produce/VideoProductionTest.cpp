/*
 * Runs whole video productions through CVideoProduction on a project of generated pictures and
 * checks the resulting files, prompts and desktop actions. Production gathers the environment,
 * project, a RecordingView, a RecordingActions and a ScriptedPrompter; the view records what the
 * worker thread reports and lets a test run code on those calls, while the actions record folder
 * openings and power-offs instead of performing them. A test constructs CVideoProduction on the
 * project and view, calls Start, optionally with profile choices, then Wait for the result: 0 for
 * success, 1 for failure, 2 for a stop and -1 when nothing started. Several tests hold the worker
 * with the view's hooks and AutoResetEvents to show that stopping, restarting and destruction pump
 * user-interface events instead of deadlocking.
 */
#include <gtest/gtest.h>

#include <QColor>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <optional>
#include <thread>

#include "model/CProject.h"
#include "model/CSlideshowEditor.h"
#include "model/TrackList.h"
#include "model/TvSystem.h"
#include "platform/AutoResetEvent.h"
#include "platform/SystemActions.h"
#include "produce/CVideoProduction.h"
#include "produce/ProductionView.h"
#include "produce/Soundtrack.h"
#include "support/MediaProbe.h"
#include "support/ScopedEnv.h"
#include "support/ScriptedPrompter.h"
#include "support/TestMusic.h"
#include "support/TestPictures.h"
#include "support/TestSlideshows.h"

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

namespace {

// The production's worker thread calls these overrides while the test thread reads the results, so
// the text lists sit behind a mutex and the numbers are atomic; the hooks run on whichever thread
// makes the call.
class RecordingView final : public ProductionView {
public:
    void SetStateText(const std::string& text) override { Record(state, text); }
    void SetButtonText(const std::string& text) override {
        Record(button, text);
        if (onButtonText)
            onButtonText(text);
    }
    void SetOverallProgress(int value) override {
        progress.store(value);
        // Only positive values can raise the peak, so a later 0 never lowers it; tests poll it to
        // learn that encoding has begun.
        if (value > 0)
            maxProgress.store(std::max(maxProgress.load(), value));
        if (onProgress)
            onProgress(value);
    }
    void ProductionRunning(bool running) override { Record(runningNotes, running ? "start" : "end"); }
    void PumpEvents() override {
        if (onPump)
            onPump();
    }

    Strings State() { return Copy(state); }
    Strings Button() { return Copy(button); }
    Strings RunningNotes() { return Copy(runningNotes); }
    std::atomic<int> progress{0};
    std::atomic<int> maxProgress{0};
    // What a test does on the worker's calls (and on pumping); set before the production starts.
    std::function<void(const std::string&)> onButtonText;
    std::function<void(int)> onProgress;
    std::function<void()> onPump;

private:
    void Record(Strings& list, const std::string& text) {
        std::lock_guard lock(mutex);
        list.push_back(text);
    }
    // Returns a copy taken under the lock, so the test compares a stable list while the worker may
    // still append.
    Strings Copy(const Strings& list) {
        std::lock_guard lock(mutex);
        return list;
    }
    std::mutex mutex;
    Strings state, button, runningNotes;
};

// Records what production asks of the desktop, each with what the test's `situation` says at
// that moment; nothing is ever opened or powered off.
class RecordingActions final : public SystemActions {
public:
    // Registers this object as the active SystemActions for its lifetime and clears the
    // registration on destruction, so production reaches these overrides instead of the desktop.
    RecordingActions() { Install(this); }
    ~RecordingActions() override { Install(nullptr); }
    void OpenFolder(const std::string& folder) override {
        opened.push_back(folder);
        Note("open folder");
        if (onOpen)
            onOpen();
    }
    bool PowerOff() override {
        ++powerOffs;
        Note("power off");
        // Reports the power-off as done without doing anything.
        return true;
    }
    Strings opened;
    int powerOffs = 0;
    Strings events;
    std::function<std::string()> situation;
    std::function<void()> onOpen;

private:
    // The situation is evaluated at the moment of the call, so each event records what held then,
    // such as how many prompts were asked or whether the project file exists.
    void Note(const std::string& what) { events.push_back(situation ? what + ": " + situation() : what); }
};

// A project of generated pictures with the shipped profile "iPod" (H.264/AAC 320x240 at 29.97).
struct Production {
    // Members initialise in declaration order: the home folder exists before the variables point
    // at it, and both variables are set before the project is constructed.
    TempFolder home;
    ScopedEnv homeEnv{"VISTAMO_HOME", home.Path().string()};
    ScopedEnv dataEnv{"VISTAMO_DATA", VISTAMO_DATA_BUILD_DIR};
    CProject project{VISTAMO_DATA_BUILD_DIR};
    RecordingView view;
    RecordingActions actions;
    ScriptedPrompter prompter;

    // One slideshow is generated per entry of picturesPerShow, with that many pictures shown
    // displaySeconds each.
    explicit Production(std::vector<int> picturesPerShow, int displaySeconds = 1) {
        project.paths.workingPath = home / "Project_1";
        project.setting.tempPath = home / "Project_1/temp";
        project.setting.outputPath = home / "Output";
        fs::create_directories(project.setting.tempPath);
        EXPECT_TRUE(project.profiles.Load(VISTAMO_DATA_BUILD_DIR));
        AddGeneratedSlideshows(project, home, picturesPerShow, displaySeconds);
    }

    void AttachMusic(const std::string& name, double seconds) {
        const std::string tone = MakeTone(home / name, seconds);
        ASSERT_EQ(AttachTrack(project, project.Slideshow(0), tone, project.paths.workingPath), 0);
    }

    // A linear scan in which the last profile with a matching description wins; the assertion
    // fails when none matches, and CheckLength runs after the switch.
    void SelectProfile(const std::string& name) {
        CProfileGroup& group = *project.profiles.CurrentGroup();
        for (int k = 0; k < group.ProfileCount(); ++k)
            if (group.ProfileAt(k)->desc_s == name)
                group.SetCurrentProfile(k);
        ASSERT_EQ(project.profiles.CurrentProfile()->desc_s, name);
        project.CheckLength();
    }

    std::string OutputFile(int slideshow) const { return project.Slideshow(slideshow).outputFile; }
};

// The audio ends with the video: a video frame, and the last audio frame the codec fills up.
constexpr double kAudioSlack = 0.06;

}  // namespace

TEST(VideoProduction, EverySlideshowBecomesAVideoOfTheProfilesKindWithTheMusic) {
    struct Case {
        const char* profile;
        const char* extension;
        const char* videoCodec;
        int width;
        int height;
        const char* audioCodec;
        const char* sampleRate;
        const char* channels;
    };
    const Case cases[] = {
        {"iPod", "mp4", "h264", 320, 240, "aac", "44100", "2"},
        {"3GP", "3gp", "h263", 176, 144, "amr_nb", "8000", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile);
        Production run({2, 1});
        run.SelectProfile(c.profile);
        run.AttachMusic("tune.mp3", 4.5);
        // A file the user left in the output folder must survive the production.
        const std::string userFile = run.home.Write("Output/keep me.txt", "the user's own");
        CVideoProduction production(run.project, run.view);
        ASSERT_TRUE(production.Start());
        EXPECT_EQ(production.Wait(), 0);

        // the opening of 29 frames, then 2 s of the second picture at 29 frames a second
        const int frames[] = {87, 29};
        for (int s = 0; s < 2; ++s) {
            const std::string file = run.OutputFile(s);
            SCOPED_TRACE(file);
            EXPECT_EQ(fs::path(file).extension(), std::string(".") + c.extension);
            const auto video = ProbeStream(file, "v:0");
            ASSERT_FALSE(video.empty());
            EXPECT_EQ(video.at("codec_name"), c.videoCodec);
            EXPECT_EQ(video.at("width"), std::to_string(c.width));
            EXPECT_EQ(video.at("height"), std::to_string(c.height));
            EXPECT_EQ(video.at("r_frame_rate"), "30000/1001");
            EXPECT_EQ(video.at("nb_read_frames"), std::to_string(frames[s]));
            const auto audio = ProbeStream(file, "a:0");
            ASSERT_FALSE(audio.empty());
            EXPECT_EQ(audio.at("codec_name"), c.audioCodec);
            EXPECT_EQ(audio.at("sample_rate"), c.sampleRate);
            EXPECT_EQ(audio.at("channels"), c.channels);
            EXPECT_NEAR(AudioEnd(file), VideoEnd(file, FrameSeconds(video.at("r_frame_rate"))), kAudioSlack);
        }
        EXPECT_TRUE(fs::exists(userFile));
        // The soundtrack is deleted after a successful run.
        EXPECT_FALSE(fs::exists(run.project.Slideshow(0).audioFile));  // the soundtrack is gone
        EXPECT_EQ(run.prompter.Texts(), Strings{"Make video files successful!"});
        EXPECT_EQ(run.actions.opened, Strings{run.project.setting.outputPath});
        EXPECT_EQ(run.actions.powerOffs, 0);
        EXPECT_EQ(run.view.RunningNotes(), (Strings{"start", "end"}));
        EXPECT_EQ(run.view.State(), (Strings{"Making Video Files...", "Main progress:"}));
        // The button reads Cancel while the worker runs and returns to Create Video Files when it
        // ends.
        EXPECT_EQ(run.view.Button(), (Strings{"Cancel", "Create Video Files"}));
        // 65535 is the full scale of the overall progress.
        EXPECT_EQ(run.view.maxProgress.load(), 65535);
        // The project is left on the last slideshow produced.
        EXPECT_EQ(run.project.currentSlideshow, 1);
    }
}

TEST(VideoProduction, AFrameRateChoiceSetsTheFramesAndTheMusicsRepeats) {
    Production run({4}, 2);  // 4 pictures of 2 s + 1 s: 10 s
    run.AttachMusic("short.wav", 1.5);  // measured as 1 s
    ASSERT_EQ(run.project.setting.tvSystem, TV_NTSC);
    ASSERT_EQ(run.project.Slideshow(0).frameCount, 295);  // at 29.97: 11 s as 25 frames a second
    CVideoProduction::ProfileChoices choices;
    // Parameters are numbered from 1 and stored at number minus one; starting from the current
    // profile's values means only the frame rate differs.
    for (int no = 1; no <= COutputProfile::kParamCount; ++no)
        choices[no - 1] = run.project.profiles.CurrentProfile()->ValueText(no);
    choices[PARAM_VIDEO_FRAMERATE - 1] = "25";

    // The soundtrack is gone after a good run; the first progress comes once it is made.
    std::string soundtrack;
    // Runs on the worker: at the first positive progress the soundtrack exists, and it is copied
    // because a successful run deletes it.
    run.view.onProgress = [&](int value) {
        if (value == 0 || !soundtrack.empty())
            return;
        soundtrack = run.home / "soundtrack.mp2";
        fs::copy_file(run.project.Slideshow(0).audioFile, soundtrack);
    };
    CVideoProduction production(run.project, run.view);
    ASSERT_TRUE(production.Start(choices));
    EXPECT_EQ(production.Wait(), 0);

    // Choosing 25 frames a second switches the TV system from NTSC to PAL and recomputes the frame
    // count.
    EXPECT_EQ(run.project.setting.tvSystem, TV_PAL);
    EXPECT_EQ(run.project.Slideshow(0).frameCount, 250);
    const auto video = ProbeStream(run.OutputFile(0), "v:0");
    EXPECT_EQ(video.at("r_frame_rate"), "25/1");
    EXPECT_EQ(video.at("nb_read_frames"), "250");  // 25 + 3 × 75
    EXPECT_NEAR(AudioEnd(run.OutputFile(0)), VideoEnd(run.OutputFile(0), 1.0 / 25), kAudioSlack);

    // 10 s of show and 1 s of music: the converted music 10 / 1 + 1 times over.
    ASSERT_FALSE(soundtrack.empty());
    std::ifstream in(soundtrack, std::ios::binary);
    const std::string joined{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(joined.empty());
    // 10 s of show over 1 s of measured music gives 10 / 1 + 1 = 11 copies.
    ASSERT_EQ(joined.size() % 11, 0u);
    const std::size_t part = joined.size() / 11;
    for (std::size_t k = 1; k < 11; ++k)
        EXPECT_EQ(joined.compare(k * part, part, joined, 0, part), 0) << k;
    // Allows one MP2 frame per copy, since each 1.5 s copy may end on a part-filled frame.
    EXPECT_NEAR(Mp2Seconds(ProbeStream(soundtrack, "a:0")), 11 * 1.5, 11 * kMp2FrameSeconds);
}

// With an empty data folder no module loads: the run returns 1, reports failure and opens no
// folder.
TEST(VideoProduction, WithoutTheModulesProductionFails) {
    Production run({1});
    TempFolder emptyData;
    ScopedEnv noModules("VISTAMO_DATA", emptyData.Path().string());
    CVideoProduction production(run.project, run.view);
    ASSERT_TRUE(production.Start());
    EXPECT_EQ(production.Wait(), 1);
    EXPECT_EQ(run.prompter.Texts(), Strings{"Make video files failed!"});
    EXPECT_TRUE(run.actions.opened.empty());
}

// A stopped or failed run leaves the earlier video of the same name as it was, and neither a
// partial video nor the soundtrack's files behind.
TEST(VideoProduction, AStoppedOrFailedRunKeepsTheEarlierVideoAndLeavesNoFiles) {
    struct Case {
        const char* what;
        bool modules;
        int result;
        Strings messages;
    };
    const Case cases[] = {
        {"Cancel while encoding", true, 2, {"STOPED!"}},
        {"no encoder module", false, 1, {"Make video files failed!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Production run({3}, 20);  // long enough to be stopped while it encodes
        run.AttachMusic("tune.wav", 2);
        // Written at the exact path the run will target, as the check after Start confirms.
        const std::string earlier = run.home.Write("Output/Show0.mp4", "the earlier video");
        TempFolder emptyData;
        // The data folder is overridden only in the failing case, before production is
        // constructed, and stays so until the iteration ends.
        std::optional<ScopedEnv> noModules;
        if (!c.modules)
            noModules.emplace("VISTAMO_DATA", emptyData.Path().string());
        CVideoProduction production(run.project, run.view);
        ASSERT_TRUE(production.Start());
        ASSERT_EQ(run.OutputFile(0), earlier);
        if (c.result == 2) {
            // Waits until encoding has reported progress or the worker has already ended;
            // StartOrStop on a running production then acts as a stop.
            while (run.view.maxProgress.load() == 0 && production.Running())
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            production.StartOrStop();
        }
        EXPECT_EQ(production.Wait(), c.result);
        EXPECT_FALSE(production.Running());
        EXPECT_EQ(run.prompter.Texts(), c.messages);
        EXPECT_TRUE(run.actions.opened.empty());
        std::ifstream in(earlier);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the earlier video");
        Strings left;
        for (const fs::path folder : {run.project.setting.outputPath, run.project.setting.tempPath})
            for (const auto& entry : fs::directory_iterator(folder))
                left.push_back(entry.path().filename().string());
        // Files whose names start with cover_ are left out of the comparison.
        std::erase_if(left, [](const std::string& name) { return name.starts_with("cover_"); });
        // Only the earlier video remains: no partial output, no soundtrack and no converted files
        // in the temp folder.
        EXPECT_EQ(left, Strings{"Show0.mp4"});
    }
}

TEST(VideoProduction, AStopAsTheWorkerFinishesNeitherHangsNorStopsTheNextRun) {
    Production run({1});
    CVideoProduction production(run.project, run.view);
    // The worker holds once it has looked at the stop event for the last time and is reporting,
    // until the stop request pumps the view's events.
    AutoResetEvent reporting;
    AutoResetEvent released;
    std::atomic<bool> hold{true};
    run.view.onButtonText = [&](const std::string& text) {
        // exchange(false) lets only the first run hold here, so the second Start runs straight
        // through.
        if (text == "Create Video Files" && hold.exchange(false)) {
            reporting.Set();
            // The worker blocks in its reporting call until a pump releases it, so a
            // StopProduction that waited without pumping would hang.
            released.Wait();
        }
    };
    run.view.onPump = [&] { released.Set(); };
    ASSERT_TRUE(production.Start());
    reporting.Wait();
    EXPECT_TRUE(production.Running());
    // The stop comes after the worker's last look at the stop event: StopProduction returns once
    // the worker is done and the result is still 0.
    production.StopProduction();
    EXPECT_FALSE(production.Running());
    EXPECT_EQ(production.Wait(), 0);

    // A second full run shows that the late stop request was not left pending.
    ASSERT_TRUE(production.Start());
    EXPECT_EQ(production.Wait(), 0);
    EXPECT_EQ(run.prompter.Texts(), (Strings{"Make video files successful!", "Make video files successful!"}));
}

TEST(VideoProduction, AWorkerThatStillNeedsTheUserInterfaceIsAwaitedWithItsEventsPumped) {
    Production run({1});
    // Opening the folder (and the shut-down question) may need the user-interface thread after
    // the worker has cleared `running`.
    AutoResetEvent pumped;
    std::vector<bool> answered;
    run.view.onPump = [&] { pumped.Set(); };
    // Waits up to 5 s for a pump and records whether one came; a false entry means the caller
    // waited for the worker without pumping.
    run.actions.onOpen = [&] { answered.push_back(pumped.WaitFor(std::chrono::seconds(5))); };
    const auto whileRunning = [](const CVideoProduction& production) {
        while (production.Running())
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    };
    {
        CVideoProduction production(run.project, run.view);
        ASSERT_TRUE(production.Start());
        whileRunning(production);
        // Running is already false while the worker may still be opening the folder, so Start must
        // wait for it and pump meanwhile.
        ASSERT_TRUE(production.Start());  // waits for the first worker
        // Clears any leftover pump signal, so the next folder opening needs a fresh pump.
        pumped.Poll();
        whileRunning(production);
        EXPECT_EQ(production.Wait(), 0);
        pumped.Poll();
        ASSERT_TRUE(production.Start());
        whileRunning(production);
    }  // and the destructor for the third
    EXPECT_EQ(answered, (std::vector<bool>{true, true, true}));
}

TEST(VideoProduction, AfterASuccessfulRunItAsksAndShutsTheComputerDown) {
    struct Case {
        const char* what;
        std::deque<PromptAnswer> answers;
        Strings events;
    };
    // With no scripted answer the countdown runs out and the prompt takes its whenTimeIsUp answer,
    // OK.
    const Case cases[] = {
        {"the countdown runs out", {}, {"open folder: 0 prompts, unsaved", "power off: 1 prompts, saved"}},
        {"OK", {PromptAnswer::Ok}, {"open folder: 0 prompts, unsaved", "power off: 1 prompts, saved"}},
        {"Cancel", {PromptAnswer::Cancel}, {"open folder: 0 prompts, unsaved"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Production run({1});
        // The project file does not exist yet, so saved in an event shows that production wrote it
        // before that moment.
        run.project.paths.projectFile = run.home / "trip.prg";
        run.prompter.answers = c.answers;
        run.actions.situation = [&run] {
            return std::to_string(run.prompter.asked.size()) + " prompts, " +
                   (fs::exists(run.project.paths.projectFile) ? "saved" : "unsaved");
        };
        CVideoProduction production(run.project, run.view);
        production.shutDownWhenDone = true;
        ASSERT_TRUE(production.Start());
        EXPECT_EQ(production.Wait(), 0);

        // With shutDownWhenDone the shutdown question takes the place of the success message.
        ASSERT_EQ(run.prompter.asked.size(), 1u);  // and no "Make video files successful!"
        const ScriptedPrompter::Asked& asked = run.prompter.asked[0];
        EXPECT_EQ(asked.text, "10s later will shutdown the computer!\nIf you do not want to shut down press cancel.");
        EXPECT_EQ(asked.caption, "Albumax");
        EXPECT_EQ(asked.buttons, PromptButtons::OkCancel);
        EXPECT_EQ(asked.countdown, std::chrono::seconds(10));
        EXPECT_EQ(asked.whenTimeIsUp, PromptAnswer::Ok);
        // The folder is opened before asking, and the project is saved before powering off; Cancel
        // skips the power-off.
        EXPECT_EQ(run.actions.events, c.events);
        EXPECT_EQ(run.actions.opened, Strings{run.project.setting.outputPath});
    }
}

TEST(VideoProduction, TooLittleDiskSpaceStartsNothing) {
    Production run({1});
    // The check uses this lookup instead of querying the system; the drive's other fields keep
    // their default values.
    const DiskSpaceCheck full([](const std::string&) -> std::optional<DriveInfo> {
        DriveInfo drive;
        drive.mountPoint = "/";
        return drive;  // no free bytes
    });
    // A 10 MB estimate exceeds the free space reported, so Start refuses before any worker exists.
    run.project.estimatedSizeMB = 10;
    CVideoProduction production(run.project, run.view, full);
    EXPECT_FALSE(production.Start());
    EXPECT_FALSE(production.Running());
    // -1 is what Wait returns when no worker was started.
    EXPECT_EQ(production.Wait(), -1);
    ASSERT_EQ(run.prompter.Texts().size(), 1u);
    // rfind at position 0 tests whether the text starts with the message, including its leading
    // space.
    EXPECT_EQ(run.prompter.Texts()[0].rfind(" No enough space", 0), 0u);
}
