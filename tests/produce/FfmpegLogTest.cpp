#include <gtest/gtest.h>

#include <string>
#include <vector>

extern "C" {
#include <libavutil/log.h>
}

#include "produce/FfmpegLog.h"
#include "support/RunLogMessages.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

namespace {

// An error line says which file was being converted or written, also when the message comes in
// pieces; outside a scope the line stands alone.
TEST(FfmpegLogTest, MessagesGoToTheRunLogNamingTheFileAtWork) {
    TempFolder home;
    ScopedEnv homeEnv("VISTAMO_HOME", home.Path().string());
    FfmpegLog::RouteToRunLog();
    {
        const FfmpegLog::FileScope naming("/videos/show.mp4");
        av_log(nullptr, AV_LOG_ERROR, "cannot write ");
        av_log(nullptr, AV_LOG_ERROR, "%d bytes\n", 12);
        av_log(nullptr, AV_LOG_DEBUG, "too chatty to keep\n");
    }
    av_log(nullptr, AV_LOG_WARNING, "after the run\n");
    av_log_set_callback(av_log_default_callback);

    EXPECT_EQ(RunLogMessages(home.Path()),
              (std::vector<std::string>{"FFmpeg: /videos/show.mp4: cannot write 12 bytes", "FFmpeg: after the run"}));
}

}  // namespace
