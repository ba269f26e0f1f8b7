#pragma once

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>

#include "produce/MeasuredRemaining.h"
#include "produce/ProductionView.h"

// Production progress on a terminal: a bar with the percentage and the remaining time (from the
// measured rate of progress), redrawn in place; plain lines every 10 % when the output is not a
// terminal.
class TerminalView final : public ProductionView {
public:
    TerminalView();
    ~TerminalView() override;

    // Ends the bar's line, so that a message printed next starts on a line of its own.
    static void EndLine();
    // --quiet: no progress at all.
    static inline bool quiet = false;

    void SetOverallProgress(int value) override;

private:
    void Draw();

    const bool terminal;
    static inline std::mutex mutex;
    static inline bool lineOpen = false;
    int percent = -1;
    int lastLine = -1;
    MeasuredRemaining remaining;
    const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};
