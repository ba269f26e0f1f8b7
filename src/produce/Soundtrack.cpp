/*
 * Builds the production soundtrack. SetSoundtrackPaths chooses the soundtrack file and a distinct
 * converted file for each track. PrepareSoundtrack converts each track, appends the converted
 * files in order as many times as RepeatCount gives, and deletes them once the soundtrack is
 * closed. A StopCheck shared by the converter and the joining loop keeps a stop request once it
 * has been seen.
 */
#include "produce/Soundtrack.h"

#include <filesystem>
#include <set>
#include <vector>

#include "model/AudioConverter.h"
#include "model/CProject.h"
#include "model/RunLog.h"
#include "platform/AutoResetEvent.h"
#include "platform/UniqueFile.h"
#include "produce/FfmpegLog.h"

namespace fs = std::filesystem;

namespace {

constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kStopped = 2;

// The stop event as the converter and the join see it: once taken, the request stays.
class StopCheck {
public:
    explicit StopCheck(AutoResetEvent& stopEvent) : event(stopEvent) {}
    // After the first true Poll the event is not polled again, and every later call returns true.
    bool operator()() {
        if (!stopped && event.Poll())
            stopped = true;
        return stopped;
    }

private:
    AutoResetEvent& event;
    bool stopped = false;
};

std::string Normal(const std::string& path) {
    return fs::path(path).lexically_normal().string();
}

// Appends the file to the soundtrack; false when it cannot be read or the soundtrack not written.
bool Append(std::FILE* soundtrack, const std::string& path) {
    const UniqueFile part = OpenFile(path.c_str(), "rb");
    if (!part)
        return false;
    std::vector<char> block(64 * 1024);
    // Copies in 64 KiB blocks until fread returns zero. A short write fails at once, and a read
    // error shows through ferror after the loop.
    while (const std::size_t read = std::fread(block.data(), 1, block.size(), part.get()))
        if (std::fwrite(block.data(), 1, read, soundtrack) != read)
            return false;
    return !std::ferror(part.get());
}

// Converts every track; the last converter result, or 1 when the module cannot be loaded.
int ConvertTracks(const std::vector<std::unique_ptr<CAudioTrack>>& tracks, StopCheck& stop) {
    int result = kDone;
    const std::function<bool()> stopRequested = [&stop] { return stop(); };
    for (const auto& track : tracks) {
        // A converter is made for each track, and a module that fails to load ends all conversion
        // with kFailed.
        const AudioConverter converter;
        if (!converter.Loaded()) {
            WriteLog("Load audio converter module error");
            return kFailed;
        }
        WriteLog("Load audio converter module ok");
        if (converter.CanConvert()) {
            WriteLog("convering mp3 file " + track->sourcePath);
            const FfmpegLog::FileScope naming(track->sourcePath);
            result = converter.Convert(track->sourcePath, track->tempMp2Path, stopRequested);
            WriteLog("converted mp3 file resault: " + std::to_string(result));
        }
        // When CanConvert is false nothing is converted, and result keeps its earlier value, which
        // is kDone for the first track.
        if (result != kDone)
            return result;
        if (stop())
            return kStopped;
    }
    return kDone;
}

}  // namespace

void SetSoundtrackPaths(CProject& project) {
    if (project.SlideshowCount() == 0)
        return;
    const std::string& tempFolder = project.setting.tempPath;
    CSlideshow& first = project.Slideshow(0);
    first.audioFile = tempFolder + "/" + first.name + ".mp2";

    // Every path already in use is collected first, so that no converted file lands on the
    // soundtrack or on any source file.
    std::set<std::string> taken{Normal(first.audioFile)};
    for (const auto& track : first.audioTracks)
        taken.insert(Normal(track->sourcePath));
    for (const auto& track : first.audioTracks) {
        track->SetTempFolder(tempFolder);
        const std::string stem = fs::path(track->tempMp2Path).stem().string();
        // On a clash, _1, _2 and so on are added to the stem. If two tracks both give
        // temp/song.mp2, the second becomes temp/song_1.mp2.
        for (int n = 1; taken.count(Normal(track->tempMp2Path)) != 0; ++n)
            track->tempMp2Path = tempFolder + "/" + stem + "_" + std::to_string(n) + ".mp2";
        taken.insert(Normal(track->tempMp2Path));
    }
    for (const auto& slideshow : project.slideshows)
        slideshow->audioFile = first.audioFile;
}

int RepeatCount(const CProject& project, const std::vector<std::unique_ptr<CAudioTrack>>& tracks) {
    if (!project.paths.loopAudio)
        return 1;
    long long seconds = 0;
    for (const auto& track : tracks)
        seconds += track->durationSeconds;
    // The quotient plus one, truncated: a 95-second show with 30 seconds of tracks gives 95/30 + 1
    // = 4 passes, which is 120 seconds.
    return seconds > 0 ? int(project.TotalSeconds() / seconds + 1) : 1;
}

int PrepareSoundtrack(const CProject& project, const std::vector<std::unique_ptr<CAudioTrack>>& tracks,
                      const std::string& soundtrackPath, AutoResetEvent& stopEvent) {
    StopCheck stop(stopEvent);
    if (const int converted = ConvertTracks(tracks, stop); converted != kDone)
        return converted;

    WriteLog("begin join all mp2 file");
    UniqueFile soundtrack = OpenFile(soundtrackPath.c_str(), "wb");
    if (!soundtrack)
        return kFailed;
    const int repeats = RepeatCount(project, tracks);
    for (int pass = 0; pass < repeats; ++pass) {
        for (const auto& track : tracks) {
            if (!Append(soundtrack.get(), track->tempMp2Path))
                return kFailed;
            if (stop())
                return kStopped;
        }
    }
    // A soundtrack that did not reach the disk whole is a failure, not a shorter soundtrack.
    if (std::fclose(soundtrack.release()) != 0)
        return kFailed;
    // Converted files are removed only after the soundtrack is written, so on failure or stop they
    // stay in the temporary folder.
    for (const auto& track : tracks) {
        std::error_code ignored;
        fs::remove(track->tempMp2Path, ignored);
    }
    WriteLog("end join all mp2 file");
    return kDone;
}
