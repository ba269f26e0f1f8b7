#pragma once

#include <array>
#include <atomic>
#include <optional>
#include <string>
#include <thread>

#include "platform/AutoResetEvent.h"
#include "produce/CRemainingTimeDisplay.h"
#include "produce/DiskSpaceCheck.h"
#include "produce/EncodingDriver.h"

class CProject;
class ProductionView;

// The production job of the output page: checks, output paths, the worker that prepares the
// soundtrack and encodes every slideshow, progress, remaining time, stop and the outcome. The
// output page and the command-line tool both drive it.
class CVideoProduction {
public:
    using ProfileChoices = std::array<std::string, 8>;

    CVideoProduction(CProject& project, ProductionView& view, DiskSpaceCheck diskSpace = DiskSpaceCheck());
    ~CVideoProduction();
    CVideoProduction(const CVideoProduction&) = delete;
    CVideoProduction& operator=(const CVideoProduction&) = delete;

    // The "Create Video Files" / "Cancel" button: stops a running production, else starts one
    // with the given profile choices applied first.
    void StartOrStop(const std::optional<ProfileChoices>& choices = std::nullopt);
    // Starts when every check passes; false (with the reason shown) when it did not start.
    bool Start(const std::optional<ProfileChoices>& choices = std::nullopt);
    // Asks the worker to stop and waits until it has, keeping the view responsive.
    void StopProduction();
    bool CheckDiskSpace();
    bool Running() const { return running.load(); }
    // Waits for the worker to end and gives its result: 0 done, 1 failed, 2 stopped, else the
    // encoder's error; -1 when nothing was started.
    int Wait();

    // The shut-down box; the worker reads it when it reports.
    std::atomic<bool> shutDownWhenDone{false};
    // The command line's make: every picture shown for its display time, the first one after the
    // lead-in as well, at exact frame rates. Set before Start.
    void ShowEverySecondAsked(bool on) { control.showEverySecondAsked = on; }

private:
    void SetOutputPaths();
    bool MakeOutputFolderReady();
    void Worker();
    int ProduceAll();
    void ReportOutcome(int result);
    void ShutDown();
    // The worker may still need the user-interface thread after it cleared `running` (the
    // folder, the shut-down question), so the wait keeps the view responsive.
    void JoinWorker();
    void OnProgress(int position, const ProgressInfo& info);

    CProject& project;
    ProductionView& view;
    DiskSpaceCheck diskSpace;
    CRemainingTimeDisplay remaining;
    AutoResetEvent stopEvent;
    AutoResetEvent stoppedEvent;
    ProductionControl control;
    std::thread worker;
    std::atomic<bool> running{false};
    std::atomic<bool> finished{false};
    bool stopping = false;
    int result = -1;
};
