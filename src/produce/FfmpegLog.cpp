#include "produce/FfmpegLog.h"

#include <cstdarg>
#include <cstdio>
#include <string>

extern "C" {
#include <libavutil/log.h>
}

#include "model/RunLog.h"

namespace {

// FFmpeg hands over a line in pieces; each thread gathers its own until the line ends.
thread_local std::string pending;
thread_local int prefix = 1;
thread_local int worst = AV_LOG_TRACE;

void OnMessage(void* context, int level, const char* format, va_list arguments) {
    if (level > AV_LOG_INFO)
        return;
    char piece[1024];
    av_log_format_line2(context, level, format, arguments, piece, sizeof piece, &prefix);
    pending += piece;
    worst = std::min(worst, level);
    if (pending.empty() || pending.back() != '\n')
        return;
    pending.pop_back();
    if (!pending.empty()) {
        WriteLog("FFmpeg: " + pending);
        if (worst <= AV_LOG_ERROR)
            std::fprintf(stderr, "FFmpeg: %s\n", pending.c_str());
    }
    pending.clear();
    worst = AV_LOG_TRACE;
}

}  // namespace

void FfmpegLog::RouteToRunLog() {
    av_log_set_callback(OnMessage);
}
