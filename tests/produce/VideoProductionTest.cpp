#include <gtest/gtest.h>

#include <QColor>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>

#include "model/CProject.h"
#include "model/CSlideshowEditor.h"
#include "model/TvSystem.h"
#include "platform/SystemActions.h"
#include "produce/CVideoProduction.h"
#include "produce/ProductionView.h"
#include "support/ScopedEnv.h"
#include "support/ScriptedPrompter.h"
#include "support/TestPictures.h"

namespace {

class RecordingView final : public ProductionView {
public:
    void SetStateText(const std::string& text) override { Record(state, text); }
    void SetButtonText(const std::string& text) override { Record(button, text); }
    void SetOverallProgress(int value) override {
        progress.store(value);
        if (value > 0)
            maxProgress.store(std::max(maxProgress.load(), value));
    }
    void ProductionRunning(bool running) override { Record(runningNotes, running ? "start" : "end"); }

    std::vector<std::string> State() { return Copy(state); }
    std::vector<std::string> Button() { return Copy(button); }
    std::vector<std::string> RunningNotes() { return Copy(runningNotes); }
    std::atomic<int> progress{0};
    std::atomic<int> maxProgress{0};

private:
    void Record(std::vector<std::string>& list, const std::string& text) {
        std::lock_guard lock(mutex);
        list.push_back(text);
    }
    std::vector<std::string> Copy(const std::vector<std::string>& list) {
        std::lock_guard lock(mutex);
        return list;
    }
    std::mutex mutex;
    std::vector<std::string> state, button, runningNotes;
};

class RecordingActions final : public SystemActions {
public:
    RecordingActions() { Install(this); }
    ~RecordingActions() override { Install(nullptr); }
    void OpenFolder(const std::string& folder) override { opened.push_back(folder); }
    bool PowerOff() override {
        ++powerOffs;
        return true;
    }
    std::vector<std::string> opened;
    int powerOffs = 0;
};

// Runs ffprobe and gives its "key=value" lines for the first video stream and the format.
std::string Probe(const std::string& file) {
    const std::string command = "ffprobe -v error -count_frames -select_streams v:0 -show_entries "
                                "stream=codec_name,width,height,nb_read_frames:format=nb_streams "
                                "-of default=noprint_wrappers=1 '" + file + "' 2>&1";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe))
            out += buffer;
        pclose(pipe);
    }
    return out;
}

// A project of generated pictures with the shipped profile "iPod" (H.264/AAC 320x240 at 29.97).
struct Production {
    TempFolder home;
    ScopedEnv homeEnv{"VISTAMO_HOME", home.Path().string()};
    ScopedEnv dataEnv{"VISTAMO_DATA", VISTAMO_DATA_BUILD_DIR};
    CProject project{VISTAMO_DATA_BUILD_DIR};
    RecordingView view;
    RecordingActions actions;
    ScriptedPrompter prompter;

    explicit Production(std::vector<int> picturesPerShow, int displaySeconds = 1) {
        project.paths.workingPath = home / "Project_1";
        project.setting.tempPath = home / "Project_1/temp";
        project.setting.outputPath = home / "Output";
        std::filesystem::create_directories(project.setting.tempPath);
        EXPECT_TRUE(project.profiles.Load(VISTAMO_DATA_BUILD_DIR));
        project.setting.effect.displaySeconds = displaySeconds;
        project.setting.effect.transitionSeconds = 1;
        const QColor colours[] = {Qt::red, Qt::darkGreen, Qt::blue, Qt::yellow};
        for (std::size_t s = 0; s < picturesPerShow.size(); ++s) {
            project.AddSlideshow("Show" + std::to_string(s));
            CSlideshowEditor editor(project, project.Slideshow(int(s)));
            for (int p = 0; p < picturesPerShow[s]; ++p)
                editor.AddPicture(WritePicture(home, "s" + std::to_string(s) + "p" + std::to_string(p) + ".png", 64,
                                               48, colours[p % 4]),
                                  project.setting);
        }
        project.CheckLength();
    }
};

}  // namespace

TEST(VideoProduction, EverySlideshowBecomesAVideoOfTheProfilesKind) {
    Production run({2, 1});
    const std::string userFile = run.home.Write("Output/keep me.txt", "the user's own");
    CVideoProduction production(run.project, run.view);
    ASSERT_TRUE(production.Start());
    EXPECT_EQ(production.Wait(), 0);

    // the lead-in of 29 frames, then 2 s of picture 1 at 29 frames a second
    for (const auto& [name, frames] : {std::pair{"Show0", 87}, {"Show1", 29}}) {
        const std::string file = run.project.setting.outputPath + "/" + name + ".mp4";
        const std::string probe = Probe(file);
        EXPECT_NE(probe.find("codec_name=h264\nwidth=320\nheight=240\nnb_read_frames=" + std::to_string(frames)),
                  std::string::npos)
            << file << "\n" << probe;
        EXPECT_NE(probe.find("nb_streams=2"), std::string::npos) << probe;
    }
    EXPECT_TRUE(std::filesystem::exists(userFile));
    EXPECT_FALSE(std::filesystem::exists(run.project.Slideshow(0).audioFile));  // the soundtrack is gone
    EXPECT_EQ(run.prompter.Texts(), std::vector<std::string>{"Make video files successful!"});
    EXPECT_EQ(run.actions.opened, std::vector<std::string>{run.project.setting.outputPath});
    EXPECT_EQ(run.actions.powerOffs, 0);
    EXPECT_EQ(run.view.RunningNotes(), (std::vector<std::string>{"start", "end"}));
    EXPECT_EQ(run.view.State(), (std::vector<std::string>{"Making Video Files...", "Main progress:"}));
    EXPECT_EQ(run.view.Button(), (std::vector<std::string>{"Cancel", "Create Video Files"}));
    EXPECT_EQ(run.view.maxProgress.load(), 65535);
    EXPECT_EQ(run.project.currentSlideshow, 1);
}

TEST(VideoProduction, WithoutTheModulesProductionFails) {
    Production run({1});
    TempFolder emptyData;
    ScopedEnv noModules("VISTAMO_DATA", emptyData.Path().string());
    CVideoProduction production(run.project, run.view);
    ASSERT_TRUE(production.Start());
    EXPECT_EQ(production.Wait(), 1);
    EXPECT_EQ(run.prompter.Texts(), std::vector<std::string>{"Make video files failed!"});
    EXPECT_TRUE(run.actions.opened.empty());
}

TEST(VideoProduction, CancelStopsTheRunningProductionAndTheNextRunIsNotStopped) {
    Production run({3}, 20);  // long enough to be stopped while it encodes
    CVideoProduction production(run.project, run.view);
    ASSERT_TRUE(production.Start());
    while (run.view.maxProgress.load() == 0 && production.Running())
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    production.StartOrStop();
    EXPECT_EQ(production.Wait(), 2);
    EXPECT_FALSE(production.Running());
    EXPECT_EQ(run.prompter.Texts(), std::vector<std::string>{"STOPED!"});
    EXPECT_TRUE(run.actions.opened.empty());

    // A stop that comes when the worker has already finished neither hangs nor stops the next run.
    run.project.Slideshow(0).pictures.resize(1);
    run.project.Slideshow(0).ComputeLength();
    run.project.CheckLength();
    ASSERT_TRUE(production.Start());
    EXPECT_EQ(production.Wait(), 0);
    production.StopProduction();
    ASSERT_TRUE(production.Start());
    EXPECT_EQ(production.Wait(), 0);
}

TEST(VideoProduction, TooLittleDiskSpaceStartsNothing) {
    Production run({1});
    const DiskSpaceCheck full([](const std::string&) -> std::optional<DriveInfo> {
        DriveInfo drive;
        drive.mountPoint = "/";
        return drive;  // no free bytes
    });
    run.project.estimatedSizeMB = 10;
    CVideoProduction production(run.project, run.view, full);
    EXPECT_FALSE(production.Start());
    EXPECT_FALSE(production.Running());
    EXPECT_EQ(production.Wait(), -1);
    ASSERT_EQ(run.prompter.Texts().size(), 1u);
    EXPECT_EQ(run.prompter.Texts()[0].rfind(" No enough space", 0), 0u);
}
