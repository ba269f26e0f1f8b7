/*
 * Edits a slideshow's list of audio tracks: attaching measured files, removing them and swapping
 * neighbours. Each change that reaches the list sets the project's modified flag and is followed
 * by ComputeAudioStarts, so start times follow the new order. AddMusicFiles feeds a file dialog's
 * choices through AttachTrack into the first slideshow.
 */
#include "model/TrackList.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "model/AudioConverter.h"
#include "model/CProject.h"
#include "platform/FileChooser.h"
#include "platform/Prompter.h"

namespace {

// Case-insensitive, so "SONG.MP3" passes; .wma is accepted here although the dialog's filter
// offers only mp3, mp2 and wav.
bool IsMusicExtension(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".mp3" || extension == ".mp2" || extension == ".wav" || extension == ".wma";
}

// Valid positions run from 0 to AudioTrackCount() - 1.
bool ValidPosition(const CSlideshow& slideshow, int position) {
    return position >= 0 && position < slideshow.AudioTrackCount();
}

}  // namespace

int AttachTrack(CProject& project, CSlideshow& slideshow, const std::string& path, const std::string& workingFolder) {
    if (path.empty() || workingFolder.empty())
        return 1;
    // A path equal to either the source or the chosen path of any track counts as a duplicate.
    for (const auto& track : slideshow.audioTracks)
        if (track->sourcePath == path || track->chosenPath == path)
            return 1;

    auto track = std::make_unique<CAudioTrack>(path, workingFolder);
    std::error_code error;
    // A missing file, or one whose existence check fails, is measured and played as the default
    // music.
    if (!std::filesystem::exists(path, error))
        track->sourcePath = project.paths.defaultMusicFile;
    track->SetDuration(AudioConverter::MeasureSeconds(track->sourcePath));
    // Zero playing time refuses the file with a notice yet still returns 0; the track is discarded
    // when it leaves scope.
    if (track->durationSeconds != 0) {
        slideshow.audioTracks.push_back(std::move(track));
        project.modified = 1;
    } else {
        Prompter::Current().Notice("file:'" + path + "' is not a legal mp3 file, so it will not be added!");
    }
    // Runs even when nothing was attached.
    slideshow.ComputeAudioStarts();
    return 0;
}

int AttachDefaultMusic(CProject& project, CSlideshow& slideshow) {
    return AttachTrack(project, slideshow, project.paths.defaultMusicFile, project.paths.workingPath);
}

void AddMusicFiles(CProject& project) {
    if (project.SlideshowCount() == 0)
        return;
    const std::vector<std::string> files = FileChooser::Current().OpenFiles(
        "Add Music", project.paths.imageSearchPath, {{"All Support Files (*.mp3 *.mp2 *.wav)", "*.mp3;*.mp2;*.wav"}});
    // The first slideshow's list is the project's music: the one the soundtrack is made of.
    CSlideshow& slideshow = project.Slideshow(0);
    for (const std::string& file : files)
        if (IsMusicExtension(file))
            AttachTrack(project, slideshow, file, project.paths.workingPath);
    // Set even when the dialog returned nothing or every file was refused.
    project.modified = 1;
}

int RemoveTrack(CProject& project, CSlideshow& slideshow, int position) {
    if (!ValidPosition(slideshow, position))
        return 1;
    slideshow.audioTracks.erase(slideshow.audioTracks.begin() + position);
    project.modified = 1;
    slideshow.ComputeAudioStarts();
    return 0;
}

// At position 0 or out of range nothing moves, yet the project is marked modified and start times
// are recomputed.
void MoveTrackUp(CProject& project, CSlideshow& slideshow, int position) {
    if (ValidPosition(slideshow, position) && position > 0)
        std::swap(slideshow.audioTracks[position], slideshow.audioTracks[position - 1]);
    project.modified = 1;
    slideshow.ComputeAudioStarts();
}

void MoveTrackDown(CProject& project, CSlideshow& slideshow, int position) {
    // The last position cannot move down; as in MoveTrackUp, the modified mark is set regardless.
    if (ValidPosition(slideshow, position) && position + 1 < slideshow.AudioTrackCount())
        std::swap(slideshow.audioTracks[position], slideshow.audioTracks[position + 1]);
    project.modified = 1;
    slideshow.ComputeAudioStarts();
}
