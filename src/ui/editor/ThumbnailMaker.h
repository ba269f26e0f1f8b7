#pragma once

#include <QImage>
#include <QSize>

#include <optional>
#include <string>

// A picture scaled to fit a white canvas and centred, for the thumbnail list. Nothing for a file
// that cannot be read, so the item keeps the image it has.
class ThumbnailMaker {
public:
    static std::optional<QImage> Make(const std::string& path, QSize canvas);
};
