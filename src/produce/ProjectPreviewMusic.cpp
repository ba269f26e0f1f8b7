/*
 * Connects the preview's music calls to the shared music player. It plays the source paths of the
 * first slideshow's audio tracks and does nothing for a project with no slideshows.
 */
#include "produce/ProjectPreviewMusic.h"

#include "model/CProject.h"
#include "produce/MusicPlayer.h"

ProjectPreviewMusic::ProjectPreviewMusic(const CProject& owner, MusicPlayer& musicPlayer)
    : project(owner), player(musicPlayer) {}

void ProjectPreviewMusic::StopMusic() {
    player.StopPlaying();
}

void ProjectPreviewMusic::PlayMusic() {
    if (project.SlideshowCount() == 0)
        return;
    std::vector<std::string> paths;
    for (const auto& track : project.Slideshow(0).audioTracks)
        paths.push_back(track->sourcePath);
    player.PlayTracks(paths);
}
