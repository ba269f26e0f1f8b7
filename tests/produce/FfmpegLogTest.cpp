#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

extern "C" {
#include <libavutil/log.h>
}

#include "produce/FfmpegLog.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

namespace {

std::vector<std::string> LogMessages(const TempFolder& home) {
    std::ifstream in(home.Path() / "log.txt");
    std::vector<std::string> messages;
    for (std::string line; std::getline(in, line);)
        messages.push_back(line.size() > 24 ? line.substr(24) : line);
    return messages;
}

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

    EXPECT_EQ(LogMessages(home),
              (std::vector<std::string>{"FFmpeg: /videos/show.mp4: cannot write 12 bytes", "FFmpeg: after the run"}));
}

}  // namespace
