#pragma once

#include <memory>
#include <string>
#include <vector>

#include "produce/PlaybackService.h"
#include "produce/PlaybackTimer.h"

struct CAppPaths;

// Plays a list of music files one after the other, each for its own length, and starts over at
// the end while the loop-audio preference is on. Failures are logged; the player stays silent.
// Idle -> playing (PlayTracks) -> stopping -> idle (StopPlaying).
class MusicPlayer {
public:
    MusicPlayer(const CAppPaths& preferences, PlaybackService& service, PlaybackTimer& timer);
    ~MusicPlayer();
    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;

    // Nothing while playing; otherwise plays the list from its first file.
    void PlayTracks(const std::vector<std::string>& paths);
    void StopPlaying();
    // Set from PlayTracks until StopPlaying, also after the last file when not looping.
    bool Playing() const { return playing; }
    // A file is sounding now: false again once the last file has played its length.
    bool Sounding() const { return playing && session != nullptr; }

private:
    bool Play(const std::string& path);
    void TrackEnded();

    const CAppPaths& preferences;
    PlaybackService& service;
    PlaybackTimer& timer;
    std::unique_ptr<PlaybackSession> session;
    std::vector<std::string> tracks;
    std::size_t next = 0;
    bool playing = false;
    bool stopping = false;
};
