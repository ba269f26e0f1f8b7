#include "XtoMp2.h"

#include <sys/stat.h>

#include <climits>

#include "AudioSource.h"
#include "Mp2Writer.h"

namespace {

constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kStopped = 2;

bool StopRequested(const XtoMp2Stop* stop) {
    return stop && stop->requested && stop->requested(stop->context) != 0;
}

// Writing the target over the source would destroy the music before it is read.
bool SameFile(const char* source, const char* target) {
    struct stat a{};
    struct stat b{};
    return ::stat(source, &a) == 0 && ::stat(target, &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

extern "C" int xToMp2(const char* sourcePath, const char* targetPath, const XtoMp2Stop* stop) {
    if (!sourcePath || !targetPath || SameFile(sourcePath, targetPath))
        return kFailed;
    AudioSource source;
    Mp2Writer writer;
    if (!source.Open(sourcePath) || !writer.Open(targetPath))
        return kFailed;
    bool any = false;
    while (const AVFrame* frame = source.Next()) {
        if (StopRequested(stop))
            return kStopped;
        if (!writer.Write(*frame))
            return kFailed;
        any = true;
    }
    if (StopRequested(stop))
        return kStopped;
    return any && writer.Finish() ? kDone : kFailed;
}

extern "C" int GetFileTimeLength(const char* path) {
    AudioSource source;
    if (!path || !source.Open(path))
        return 0;
    // Whole samples at the first frame's rate, divided once: adding up each frame's length in
    // floating point loses a second to rounding on exact lengths.
    long long samples = 0;
    int rate = 0;
    while (const AVFrame* frame = source.Next()) {
        if (rate == 0)
            rate = frame->sample_rate;
        samples += frame->sample_rate == rate ? frame->nb_samples
                                              : av_rescale(frame->nb_samples, rate, frame->sample_rate);
    }
    if (samples <= 0 || rate <= 0)
        return 0;
    const long long seconds = samples / rate;
    // Anything that plays counts at least one second, so a short sound is not taken for a bad file.
    return seconds < 1 ? 1 : seconds >= INT_MAX ? INT_MAX : int(seconds);
}
