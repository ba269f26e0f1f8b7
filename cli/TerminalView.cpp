/*
 * Draws production progress on stderr. SetOverallProgress turns the engine's 0 to 65535 value into
 * a percentage, feeds the elapsed time to the remaining-time estimate, and redraws only when the
 * percentage changes. A terminal gets the bar rewritten in place, its line left open until
 * EndLine.
 */
#include "TerminalView.h"

#include <unistd.h>

#include <cstdio>

TerminalView::TerminalView() : terminal(::isatty(STDERR_FILENO) != 0) {}

TerminalView::~TerminalView() {
    EndLine();
}

void TerminalView::EndLine() {
    std::lock_guard lock(mutex);
    if (lineOpen)
        std::fputc('\n', stderr);
    lineOpen = false;
}

void TerminalView::SetOverallProgress(int value) {
    std::lock_guard lock(mutex);
    if (value <= 0)
        return;
    remaining.Update(value, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    // Example: 32768 gives 32768 * 100 / 65535 = 50; the product is taken in long long.
    const int now = static_cast<int>(static_cast<long long>(value) * 100 / 65535);
    if (now == percent)
        return;
    percent = now;
    Draw();
}

namespace {

std::string Clock(std::optional<int> seconds) {
    if (!seconds)
        return "--:--:--";
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", *seconds / 3600, *seconds / 60 % 60, *seconds % 60);
    return text;
}

}  // namespace

void TerminalView::Draw() {
    if (quiet)
        return;
    if (!terminal) {
        // Only a change of the tens digit prints, so 0 to 100 % gives at most eleven lines.
        if (percent / 10 != lastLine) {
            lastLine = percent / 10;
            std::fprintf(stderr, "progress %3d%%, remaining %s\n", percent, Clock(remaining.Seconds()).c_str());
        }
        return;
    }
    constexpr int kWidth = 40;
    const int filled = percent * kWidth / 100;
    std::fprintf(stderr, "\r[%.*s%*s] %3d%%  remaining %s ", filled, "########################################",
                 kWidth - filled, "", percent, Clock(remaining.Seconds()).c_str());
    std::fflush(stderr);
    lineOpen = true;
}
