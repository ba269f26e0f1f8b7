#pragma once

// The music a slideshow preview plays under its frames. The music player belongs to production
// (it plays the project's tracks); the preview player only stops it and starts it again, on the
// thread that starts previews.
class CPreviewMusic {
public:
    virtual ~CPreviewMusic() = default;
    virtual void StopMusic() = 0;
    // Plays the project's music from its first track.
    virtual void PlayMusic() = 0;
};
