/*
 * Lists the PNG files of a clip-art folder, sorts them by path, and loads up to the first three.
 * Each one becomes a white square thumbnail with the picture scaled to fit, centred, and framed in
 * grey. Listing errors end the scan quietly rather than throwing.
 */
#include "ui/picture/ClipArtThumbnails.h"

#include <QPainter>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "image/CxImage.h"
#include "platform/AppFolders.h"

namespace {

// Lowers byte by byte through unsigned char, which keeps std::tolower's argument valid for bytes
// above 127; only single-byte case changes.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

QImage Thumbnail(const CxImage& picture) {
    QImage square(ClipArtThumbnails::kSide, ClipArtThumbnails::kSide, QImage::Format_RGB32);
    square.fill(Qt::white);
    QPainter painter(&square);
    // The smaller factor fits the longer side. A 140 × 70 picture gives fit 0.5 and a 70 × 35
    // image drawn at (0, 17).
    const float fit = std::min(float(ClipArtThumbnails::kSide) / float(picture.GetWidth()),
                               float(ClipArtThumbnails::kSide) / float(picture.GetHeight()));
    const int w = std::max(1, int(float(picture.GetWidth()) * fit));
    const int h = std::max(1, int(float(picture.GetHeight()) * fit));
    // Drawn over white with its alpha, as a picture of its own.
    CxImage shown = picture;
    shown.SetTransColor(RGBQUAD{255, 255, 255, 0});
    shown.AlphaStrip();
    shown.Stretch(&painter, (ClipArtThumbnails::kSide - w) / 2, (ClipArtThumbnails::kSide - h) / 2, w, h);
    painter.setPen(QColor(0xC0, 0xC0, 0xC0));
    painter.setBrush(Qt::NoBrush);
    // The frame is drawn at kSide - 1 so its right and bottom lines fall on the square's last
    // pixel column and row.
    painter.drawRect(0, 0, ClipArtThumbnails::kSide - 1, ClipArtThumbnails::kSide - 1);
    return square;
}

}  // namespace

std::vector<ClipArtThumbnails::Entry> ClipArtThumbnails::Read(const std::string& folder) {
    std::vector<std::string> found;
    std::error_code error;
    // The error_code forms never throw. A missing or unreadable folder, or an error mid-listing,
    // ends the loop with what was found so far.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        const std::size_t dot = name.rfind('.');
        // The extension after the last dot is compared case-insensitively, so "A.PNG" counts.
        // Names without a dot and folders named like "x.png" are skipped.
        if (dot != std::string::npos && Lower(name.substr(dot + 1)) == "png" && it->is_regular_file(error))
            found.push_back(it->path().string());
    }
    // A folder listing comes in no set order; by name it is the same every time.
    std::sort(found.begin(), found.end());
    std::vector<Entry> entries;
    for (const std::string& path : found) {
        if (int(entries.size()) == kShown)
            break;
        CxImage picture;
        // Reading stops at the first file that cannot be loaded, and the thumbnails made so far
        // are returned.
        if (!picture.Load(path, 4))
            break;
        entries.push_back({path, Thumbnail(picture)});
    }
    return entries;
}

std::string ClipArtThumbnails::CategoryFolder(const std::string& category) {
    return (AppFolders::DataFolder() / "decorate_pics" / category).string();
}
