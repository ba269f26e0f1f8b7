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
    const int now = static_cast<int>(static_cast<long long>(value) * 100 / 65535);
    if (now == percent || value <= 0)
        return;
    percent = now;
    Draw();
}

void TerminalView::ShowRemaining(int days, const std::string& hms) {
    std::lock_guard lock(mutex);
    remaining = days > 0 ? std::to_string(days) + "d " + hms : hms;
    if (terminal && percent >= 0)
        Draw();
}

void TerminalView::Draw() {
    if (quiet)
        return;
    if (!terminal) {
        if (percent / 10 != lastLine) {
            lastLine = percent / 10;
            std::fprintf(stderr, "progress %3d%%, remaining %s\n", percent, remaining.c_str());
        }
        return;
    }
    constexpr int kWidth = 40;
    const int filled = percent * kWidth / 100;
    std::fprintf(stderr, "\r[%.*s%*s] %3d%%  remaining %s ", filled, "########################################",
                 kWidth - filled, "", percent, remaining.c_str());
    std::fflush(stderr);
    lineOpen = true;
}
