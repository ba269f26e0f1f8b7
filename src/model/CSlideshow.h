#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/CAudioTrack.h"
#include "model/CPictureItem.h"

// One slideshow: its pictures in show order, its music, and the files production makes of it.
class CSlideshow {
public:
    static constexpr std::size_t kNameLimit = 15;

    // Temporary and output files are named after the slideshow below the project folder.
    CSlideshow(const std::string& slideshowName, const std::string& programFolder, const std::string& projectFolder);

    std::string name;
    std::vector<std::unique_ptr<CPictureItem>> pictures;
    std::vector<std::unique_ptr<CAudioTrack>> audioTracks;
    std::string videoStreamFile;
    std::string audioFile;
    std::string frameFile;
    std::string outputFile;
    int frameCount = 0;
    int index = 0;
    int coverIndex = 0;
    std::string coverFile;

    int PictureCount() const { return int(pictures.size()); }
    CPictureItem& Picture(int i) const { return *pictures[i]; }
    int AudioTrackCount() const { return int(audioTracks.size()); }
    CAudioTrack& AudioTrack(int i) const { return *audioTracks[i]; }

    // Frame count and picture start times, at the frame rate of the first picture's TV system.
    void ComputeLength();
    // Running time in seconds; 0 without pictures.
    float Seconds() const;
    // Each track starts where the tracks before it end.
    void ComputeAudioStarts();
};
