#pragma once

#include <memory>
#include <string>
#include <vector>

class AutoResetEvent;
class CAudioTrack;
class CProject;

// The soundtrack of a production: every track of the first slideshow converted to Layer II in the
// temporary folder and the converted files joined byte for byte, repeated to cover the running
// time when the loop-audio preference is on. All slideshows share it.

// The soundtrack path of the first slideshow, copied to the others, and each track's converted
// file in the temporary folder. Converted files get names of their own even when two tracks
// share a base name or a base name is the soundtrack's or a track's own file.
void SetSoundtrackPaths(CProject& project);

// How many times the tracks are joined: enough to outlast the running time with loop audio on,
// else once. Tracks of no length at all are joined once.
int RepeatCount(const CProject& project, const std::vector<std::unique_ptr<CAudioTrack>>& tracks);

// 0 when the soundtrack is written, 1 on failure, 2 when the stop event came, or the converter's
// own failure code. Looks at the stop event after each converted track and each joined file.
int PrepareSoundtrack(const CProject& project, const std::vector<std::unique_ptr<CAudioTrack>>& tracks,
                      const std::string& soundtrackPath, AutoResetEvent& stopEvent);
