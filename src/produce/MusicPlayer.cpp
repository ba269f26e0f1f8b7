/*
 * Plays a list of files in order through sessions made by the playback service, with the timer
 * marking where each file ends. PlayTracks plays the first file, and each timer expiry runs
 * TrackEnded, which drops the session and plays the file at next. It wraps back to the first file
 * only while the loop preference is on. StopPlaying and the destructor stop the session and cancel
 * the timer, and the stopping flag keeps PlayTracks and a second StopPlaying out while a stop
 * runs.
 */
#include "produce/MusicPlayer.h"

#include "model/CAppPaths.h"
#include "model/RunLog.h"

MusicPlayer::MusicPlayer(const CAppPaths& playerPreferences, PlaybackService& playbackService,
                         PlaybackTimer& playbackTimer)
    : preferences(playerPreferences), service(playbackService), timer(playbackTimer) {}

MusicPlayer::~MusicPlayer() {
    StopPlaying();
}

void MusicPlayer::PlayTracks(const std::vector<std::string>& paths) {
    if (playing || stopping || paths.empty())
        return;
    playing = true;
    tracks = paths;
    // next is the index of the file to play after the current one, since the first file is played
    // directly below.
    next = 1;
    Play(tracks.front());
}

void MusicPlayer::StopPlaying() {
    if (!playing || stopping)
        return;
    stopping = true;
    if (session)
        session->Stop();
    session.reset();
    timer.Cancel();
    next = 0;
    playing = false;
    stopping = false;
}

// A new session for the file, running, with the timer set to its length. On failure the player
// is no longer playing.
bool MusicPlayer::Play(const std::string& path) {
    session = service.CreateSession();
    if (!session) {
        WriteLog("Init IID_IGraphBuilder failed!");
        playing = false;
        return false;
    }
    WriteLog("Init audio player module ok!");
    if (!session->Render(path)) {
        WriteLog("Render file failed, there is no need audio player module installed!");
        session.reset();
        playing = false;
        return false;
    }
    WriteLog("Render file ok!");
    timer.Cancel();
    session->Run();
    timer.Start(session->Duration(), [this] { TrackEnded(); });
    return true;
}

void MusicPlayer::TrackEnded() {
    if (!playing)
        return;
    session->Stop();
    session.reset();
    if (next >= tracks.size()) {
        if (!preferences.loopAudio) {
            timer.Cancel();
            return;
        }
        next = 0;
    }
    Play(tracks[next++]);
}
