#pragma once

#include <memory>

#include "produce/MusicPlayer.h"
#include "produce/PlaybackService.h"
#include "produce/ProjectPreviewMusic.h"
#include "produce/QtPlaybackTimer.h"

class CProject;

// The application's one music player, on the audio output of the desktop (or the given service),
// and the music of its slideshow previews: while the object lives, the shared preview player
// plays the project's tracks under a slideshow preview. Lives on the user-interface thread.
class ApplicationMusic {
public:
    explicit ApplicationMusic(const CProject& project, std::unique_ptr<PlaybackService> output = nullptr);
    // Stops the preview, whose start would use this music, and takes the music back from it.
    ~ApplicationMusic();
    ApplicationMusic(const ApplicationMusic&) = delete;
    ApplicationMusic& operator=(const ApplicationMusic&) = delete;

    MusicPlayer& Player() { return player; }

private:
    std::unique_ptr<PlaybackService> service;
    QtPlaybackTimer timer;
    MusicPlayer player;
    ProjectPreviewMusic previewMusic;
};
