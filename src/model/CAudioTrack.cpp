/*
 * Holds one audio track's paths, start and duration. The setters keep each time both in seconds
 * and as HmsText text, and the temporary .mp2 path is built from the file name without its
 * extension.
 */
#include "model/CAudioTrack.h"

#include <filesystem>

#include "model/TextFormats.h"

namespace {

// The file name without folders and without the part from its last dot on.
std::string BaseName(const std::string& fileName) {
    // For example, "song.v1.mp3" gives "song.v1"; a name with no dot gives npos, and substr keeps
    // the whole name.
    return fileName.substr(0, fileName.rfind('.'));
}

}  // namespace

CAudioTrack::CAudioTrack(const std::string& path, const std::string& projectFolder)
    : sourcePath(path),
      chosenPath(path),
      fileName(std::filesystem::path(path).filename().string()),
      tempMp2Path(projectFolder + "/temp/" + BaseName(fileName) + ".mp2") {}

void CAudioTrack::SetTempFolder(const std::string& folder) {
    tempMp2Path = folder + "/" + BaseName(fileName) + ".mp2";
}

void CAudioTrack::SetStart(int seconds) {
    startSeconds = seconds;
    startText = HmsText(seconds);
}

void CAudioTrack::SetDuration(int seconds) {
    durationSeconds = seconds;
    durationText = HmsText(seconds);
}
