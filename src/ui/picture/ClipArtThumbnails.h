#pragma once

#include <QImage>

#include <string>
#include <vector>

// The clip-art offered for one category: the first three PNG files of its folder, each drawn into
// a 70 × 70 white square with a grey frame.
class ClipArtThumbnails {
public:
    static constexpr int kSide = 70;
    static constexpr int kShown = 3;

    struct Entry {
        std::string path;
        QImage thumbnail;
    };

    static std::vector<Entry> Read(const std::string& folder);
    // <data folder>/decorate_pics/<category>
    static std::string CategoryFolder(const std::string& category);
};
