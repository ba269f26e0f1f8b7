#pragma once

#include <string>

class CProject;
class CSlideshow;

// The music operations on a slideshow's track list. Every change marks the project modified and
// recomputes the tracks' start times.

// 1 without change for an empty path or folder, or a path already in the list; otherwise 0,
// with the file measured and attached, or refused with a message when it has no playing time.
// A file that does not exist is replaced by the default music under its chosen name.
int AttachTrack(CProject& project, CSlideshow& slideshow, const std::string& path, const std::string& workingFolder);
int AttachDefaultMusic(CProject& project, CSlideshow& slideshow);
// The music files chosen in a file dialog, for the project's music (its first slideshow's list).
void AddMusicFiles(CProject& project);
int RemoveTrack(CProject& project, CSlideshow& slideshow, int position);
void MoveTrackUp(CProject& project, CSlideshow& slideshow, int position);
void MoveTrackDown(CProject& project, CSlideshow& slideshow, int position);
