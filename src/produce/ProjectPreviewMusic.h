#pragma once

#include "render/CPreviewMusic.h"

class CProject;
class MusicPlayer;

// The slideshow preview's music: the project's tracks (those kept with its first slideshow) on
// the application's music player.
class ProjectPreviewMusic : public CPreviewMusic {
public:
    ProjectPreviewMusic(const CProject& project, MusicPlayer& player);

    void StopMusic() override;
    void PlayMusic() override;

private:
    const CProject& project;
    MusicPlayer& player;
};
