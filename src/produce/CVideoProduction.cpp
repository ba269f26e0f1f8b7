/*
 * Runs a whole production for the output page or the command line. Start checks disk space, sets
 * the output paths and readies the folder, then starts a worker thread. The worker prepares the
 * shared soundtrack, encodes each slideshow through MakeSlideshowVideo and reports the outcome.
 * Progress comes back through the control's callback into the view and the remaining-time display.
 * StopProduction sets stopEvent and pumps view events until the worker sets stoppedEvent or
 * finishes. The running and finished flags are atomic, because both threads read and write them.
 */
#include "produce/CVideoProduction.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "model/CProject.h"
#include "model/ProjectFile.h"
#include "model/RunLog.h"
#include "platform/Prompter.h"
#include "platform/SystemActions.h"
#include "produce/ProductionView.h"
#include "produce/Soundtrack.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kCreate = "Create Video Files";
constexpr const char* kCancel = "Cancel";
constexpr const char* kIdleState = "Main progress:";
constexpr int kFull = 65535;

}  // namespace

// The remaining-time callbacks run on its ticker thread and forward straight to the view.
CVideoProduction::CVideoProduction(CProject& owner, ProductionView& shownOn, DiskSpaceCheck check)
    : project(owner),
      view(shownOn),
      diskSpace(std::move(check)),
      remaining([this](int days, const std::string& hms) { view.ShowRemaining(days, hms); },
                [this](bool visible) { view.SetRemainingVisible(visible); }) {
    // Links the control to this object, so every slideshow job reports here and watches these two
    // events.
    control.progressCallback = [this](int position, const ProgressInfo& info) { OnProgress(position, info); };
    control.stopEvent = &stopEvent;
    control.stoppedEvent = &stoppedEvent;
    control.progressInfo.page = this;
}

CVideoProduction::~CVideoProduction() {
    StopProduction();
    JoinWorker();
}

bool CVideoProduction::CheckDiskSpace() {
    const bool room =
        diskSpace.Check(project.setting.outputPath, project.setting.tempPath, project.estimatedSizeMB);
    // The create button is enabled only while there is room, so a failed check also blocks
    // clicking.
    view.SetButtonEnabled(room);
    return room;
}

void CVideoProduction::StartOrStop(const std::optional<ProfileChoices>& choices) {
    if (Running()) {
        // The button stays disabled during the blocking stop, which pumps events, so a second
        // click cannot land meanwhile.
        view.SetButtonEnabled(false);
        StopProduction();
        view.SetButtonText(kCreate);
        Prompter::Current().Notice("STOPED!");
        view.SetButtonEnabled(true);
        view.ProductionRunning(false);
        return;
    }
    Start(choices);
}

bool CVideoProduction::Start(const std::optional<ProfileChoices>& choices) {
    if (Running())
        return false;
    // Running is cleared before the worker finishes its last steps, so an earlier thread may still
    // be joinable here.
    JoinWorker();  // the last worker has reported; let it end before the next one
    if (choices)
        project.ApplyProfileChoices(*choices);
    // The check runs after the profile choices are applied, because they can change the estimated
    // size.
    if (!CheckDiskSpace())
        return false;
    SetOutputPaths();
    if (project.SlideshowCount() == 0)
        return false;
    if (!MakeOutputFolderReady()) {
        Prompter::Current().Ask("Output directory can not be delete. It maybe used by some program.\nPlease check "
                                "and try again.",
                                "Information", PromptButtons::Ok, PromptIcon::Information);
        return false;
    }
    view.SetButtonText(kCancel);
    // The estimate is 1.5 times the show length: a 200 s show starts at 300 s. A 30 s show gives
    // 45, which Reset turns into 20.
    remaining.Reset(static_cast<int>(1.5 * project.TotalSeconds()));
    remaining.Start();
    view.SetStateText("Making Video Files...");
    view.SetOverallProgress(0);
    WriteLog("Created output directory " + project.setting.outputPath);

    stopEvent.Poll();  // a stop that came after the last run's final look must not stop this one
    stoppedEvent.Poll();
    result = -1;
    finished = false;
    // Running is set before the thread starts, so Running() is true as soon as Start returns true.
    running = true;
    worker = std::thread([this] { Worker(); });
    view.ProductionRunning(true);
    return true;
}

void CVideoProduction::SetOutputPaths() {
    const COutputProfile* profile = project.profiles.CurrentProfile();
    if (!profile)
        return;
    // With output folder "/out", a slideshow named "trip" and a profile extension "mp4", the
    // output file is "/out/trip.mp4". Without a current profile, the old paths stay.
    for (const auto& slideshow : project.slideshows)
        slideshow->outputFile = (fs::path(project.setting.outputPath) / (slideshow->name + "." + profile->ext)).string();
}

// Earlier files of the same names stay until their new versions are complete (each is written
// under a partial name and renamed), so the folder only has to exist and take new files.
bool CVideoProduction::MakeOutputFolderReady() {
    std::error_code error;
    // The error_code forms neither throw. An existing folder is no error, and the folder must also
    // be writable.
    fs::create_directories(project.setting.outputPath, error);
    return fs::is_directory(project.setting.outputPath, error) && ::access(project.setting.outputPath.c_str(), W_OK) == 0;
}

void CVideoProduction::Worker() {
    // The worker calls the view directly from its own thread.
    view.SetBrowseEnabled(false);
    WriteLog("Begin make Video files process");
    view.SetOverallProgress(0);
    const int r = ProduceAll();
    // Stops the ticker before any notice, so the countdown does not run on behind a message box.
    remaining.Stop();
    ReportOutcome(r);
    view.SetButtonText(kCreate);
    // The result is stored before running is cleared; Wait reads it only after the join.
    result = r;
    running = false;
    view.SetOverallProgress(0);
    view.SetStateText(kIdleState);
    view.SetBrowseEnabled(true);
    view.ProductionRunning(false);
    if (r == 0) {
        SystemActions::Current().OpenFolder(project.setting.outputPath);
        // Shutting down is offered only after a successful run, and the folder is opened first.
        if (shutDownWhenDone)
            ShutDown();
        WriteLog("End make Video files process successful");
    }
    // Set last, because JoinWorker waits for this flag before it joins.
    finished = true;
}

int CVideoProduction::ProduceAll() {
    SetSoundtrackPaths(project);
    WriteLog("Begin make slideshow audio");
    const CSlideshow& first = project.Slideshow(0);
    // One soundtrack, that of the first slideshow, is prepared before any video. A non-zero result
    // skips every slideshow.
    int r = PrepareSoundtrack(project, first.audioTracks, first.audioFile, stopEvent);
    WriteLog("End make slideshow audio return value:" + std::to_string(r));
    // The loop stops at the first slideshow that does not return 0. currentSlideshow tells
    // MakeSlideshowVideo which slideshow to make.
    for (int i = 0; i < project.SlideshowCount() && r == 0; ++i) {
        project.currentSlideshow = i;
        r = MakeSlideshowVideo(project, control);
    }
    if (r == 0)
        view.SetOverallProgress(kFull);
    // The soundtrack and its converted parts can take gigabytes; no later run uses them, whatever
    // the outcome of this one.
    std::error_code ignored;
    fs::remove(first.audioFile, ignored);
    for (const auto& track : first.audioTracks)
        fs::remove(track->tempMp2Path, ignored);
    return r;
}

void CVideoProduction::ReportOutcome(int r) {
    // Results other than 0, 1 and 2 get no notice. With the shut-down box ticked, success and
    // failure are silent too.
    if (r == 0 && !shutDownWhenDone)
        Prompter::Current().Notice("Make video files successful!");
    else if (r == 1 && !shutDownWhenDone)
        Prompter::Current().Notice("Make video files failed!");
    else if (r == 2)
        stoppedEvent.Set();
}

void CVideoProduction::ShutDown() {
    // With no answer within 10 seconds, the answer is Ok, so the machine powers off.
    const PromptAnswer answer = Prompter::Current().AskWithCountdown(
        "10s later will shutdown the computer!\nIf you do not want to shut down press cancel.", "Albumax",
        PromptButtons::OkCancel, PromptIcon::None, std::chrono::seconds(10), PromptAnswer::Ok);
    if (answer != PromptAnswer::Ok)
        return;
    // The project is saved before the power-off.
    SaveProject(project, false);
    SystemActions::Current().PowerOff();
}

void CVideoProduction::StopProduction() {
    // The stopping flag keeps the pumped events from entering a second stop while this one waits.
    if (!Running() || stopping)
        return;
    stopping = true;
    stopEvent.Set();
    // The worker acknowledges a stop it saw; one that came after its last look ends it normally.
    while (!stoppedEvent.WaitFor(std::chrono::milliseconds(20)) && !finished)
        view.PumpEvents();
    // The worker may have stopped the display already; a second Stop returns at once.
    remaining.Stop();
    stopping = false;
    JoinWorker();
    // After the worker's own last words, so the page always ends on this text.
    view.SetStateText("Ready to Sate");
}

int CVideoProduction::Wait() {
    JoinWorker();
    return result;
}

void CVideoProduction::JoinWorker() {
    if (!worker.joinable())
        return;
    // Polls every 10 ms and pumps events, because the worker may need the user-interface thread
    // before it sets finished.
    while (!finished) {
        view.PumpEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    worker.join();
}

void CVideoProduction::OnProgress(int position, const ProgressInfo& info) {
    // Reports whose tag is not the production tag are ignored.
    if (info.tag != ProgressInfo::kTag)
        return;
    // The cast makes a negative position huge, so it also caps at 65535.
    const unsigned capped = std::min(static_cast<unsigned>(position), static_cast<unsigned>(kFull));
    // Maps one slideshow's 0..65535 onto its slice of the whole run. With position 32767, share
    // 0.25 and base 16383, the overall value is 24574.
    const int overall = static_cast<int>(static_cast<double>(capped) * info.share + info.base);
    view.SetOverallProgress(overall);
    remaining.SetPosition(overall);
}
