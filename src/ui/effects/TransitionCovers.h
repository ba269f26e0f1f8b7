#pragma once

#include <QImage>
#include <QSize>

#include <string>
#include <vector>

class CTransitionCatalogue;

// The catalogue's cover pictures scaled to one item size: each fitted with its aspect ratio kept,
// centred on white, smoothly scaled. The transition list shows them and the image line draws them
// as its transition icons.
class TransitionCovers {
public:
    static constexpr QSize kItemSize{80, 60};

    TransitionCovers(const CTransitionCatalogue& catalogue, QSize itemSize = kItemSize);

    const std::vector<QImage>& Images() const { return images; }
    // One cover fitted into size on white; a picture that cannot be read gives a blank (white) item.
    static QImage Fit(const std::string& path, QSize size);

private:
    std::vector<QImage> images;
};
