#pragma once

#include <string>

// What the output page shows of a production. The worker calls it from its own thread; an
// implementation that owns widgets passes the calls on to its user-interface thread.
class ProductionView {
public:
    virtual ~ProductionView() = default;
    // "Main progress:", "Making Video Files..." or "Ready to Sate".
    virtual void SetStateText(const std::string&) {}
    // "Create Video Files" or "Cancel".
    virtual void SetButtonText(const std::string&) {}
    virtual void SetButtonEnabled(bool) {}
    virtual void SetBrowseEnabled(bool) {}
    // 0 to 65535.
    virtual void SetOverallProgress(int) {}
    virtual void ShowRemaining(int /*days*/, const std::string& /*hms*/) {}
    virtual void SetRemainingVisible(bool) {}
    // The main window locks the project's commands while production runs.
    virtual void ProductionRunning(bool) {}
    // Called while the user-interface thread waits for the worker.
    virtual void PumpEvents() {}
};
