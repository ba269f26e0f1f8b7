/*
 * Routes FFmpeg's log messages into the run log. The callback gathers pieces per thread until a
 * newline ends the line. It then writes the line, prefixed with the file named by the innermost
 * live FileScope. Lines that carried an error or worse also go to standard error. The file name is
 * one process-wide value behind a mutex, because encoder threads log while the production thread
 * sets it.
 */
#include "produce/FfmpegLog.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>

extern "C" {
#include <libavutil/log.h>
}

#include "model/RunLog.h"

namespace {

// FFmpeg hands over a line in pieces; each thread gathers its own until the line ends.
thread_local std::string pending;
// Kept per thread for av_log_format_line2, which uses it to decide whether the next piece starts a
// line.
thread_local int prefix = 1;
// The most severe level seen in the pending line. Lower FFmpeg levels are more severe, so this
// starts at the mildest level.
thread_local int worst = AV_LOG_TRACE;

std::mutex fileMutex;
std::string currentFile;

std::string CurrentFile() {
    std::lock_guard lock(fileMutex);
    return currentFile;
}

void OnMessage(void* context, int level, const char* format, va_list arguments) {
    // Verbose, debug and trace messages are dropped before any formatting.
    if (level > AV_LOG_INFO)
        return;
    char piece[1024];
    // Each piece is cut to 1023 characters.
    av_log_format_line2(context, level, format, arguments, piece, sizeof piece, &prefix);
    pending += piece;
    worst = std::min(worst, level);
    if (pending.empty() || pending.back() != '\n')
        return;
    pending.pop_back();
    // A line holding only a newline is dropped, though it still resets the state below.
    if (!pending.empty()) {
        const std::string file = CurrentFile();
        const std::string line = file.empty() ? pending : file + ": " + pending;
        WriteLog("FFmpeg: " + line);
        if (worst <= AV_LOG_ERROR)
            std::fprintf(stderr, "FFmpeg: %s\n", line.c_str());
    }
    pending.clear();
    worst = AV_LOG_TRACE;
}

}  // namespace

void FfmpegLog::RouteToRunLog() {
    // The callback is global, so it covers every FFmpeg call in the process from here on.
    av_log_set_callback(OnMessage);
}

FfmpegLog::FileScope::FileScope(const std::string& path) {
    std::lock_guard lock(fileMutex);
    // Scopes nest: the destructor puts back the name that was current before.
    previous = currentFile;
    currentFile = path;
}

FfmpegLog::FileScope::~FileScope() {
    std::lock_guard lock(fileMutex);
    currentFile = previous;
}
