// Any bytes as a music file: measured and converted, never a crash or a hang. The conversion is
// asked to stop after a while, so long (or long-claiming) inputs also exercise the stop path.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" {
#include <libavutil/log.h>
}

#include "XtoMp2.h"

namespace {

constexpr int kFramesBeforeStop = 2000;

const std::string& Folder() {
    static const std::string folder = [] {
        std::string pattern = "/tmp/vistamo-audio-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data()))
            std::abort();
        return pattern;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    av_log_set_level(AV_LOG_QUIET);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string source = Folder() + "/input";
    const std::string target = Folder() + "/output.mp2";
    std::FILE* file = std::fopen(source.c_str(), "wb");
    if (!file)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    const int seconds = GetFileTimeLength(source.c_str());
    if (seconds < 0)
        std::abort();
    int polls = 0;
    const XtoMp2Stop stop{[](void* context) { return ++*static_cast<int*>(context) > kFramesBeforeStop ? 1 : 0; },
                          &polls};
    const int result = xToMp2(source.c_str(), target.c_str(), &stop);
    if (result < 0 || result > 2)
        std::abort();
    std::remove(target.c_str());
    return 0;
}
