#pragma once

#include <QString>

class MainWindow;

// The music page at work, at the window's first size and larger: a track selected and playing, and
// the chosen slideshow's preview drawn mid-show. PNG files in `folder`.
void MusicShots(MainWindow& window, const QString& folder);
