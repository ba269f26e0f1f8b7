/*
 * Builds the music player on the given service or a Qt one, and lends the project's preview music
 * to the shared preview player while the object lives.
 */
#include "produce/ApplicationMusic.h"

#include "model/CProject.h"
#include "produce/QtPlaybackService.h"
#include "render/CPreviewPlayer.h"

// Members are built in declaration order, so service and timer exist before player uses them.
ApplicationMusic::ApplicationMusic(const CProject& project, std::unique_ptr<PlaybackService> output)
    : service(output ? std::move(output) : std::make_unique<QtPlaybackService>()),
      player(project.paths, *service, timer),
      previewMusic(project, player) {
    CPreviewPlayer::Shared().SetMusic(&previewMusic);
}

ApplicationMusic::~ApplicationMusic() {
    CPreviewPlayer::Shared().StopPreview();
    CPreviewPlayer::Shared().SetMusic(nullptr);
    player.StopPlaying();
}
