#pragma once

#include <QImage>

#include <filesystem>
#include <optional>
#include <string>

// The desktop's shared thumbnail cache (the freedesktop.org thumbnail standard): "normal" PNG
// thumbnails of at most 128 × 128 in $XDG_CACHE_HOME/thumbnails/normal, named by the MD5 of the
// file's URI and valid while the file's modification time matches the one stored in the PNG.
class SharedThumbnailCache {
public:
    static constexpr int kNormalSize = 128;

    static std::filesystem::path Folder();
    static std::string UriOf(const std::string& path);
    static std::filesystem::path EntryFor(const std::string& path);
    // The cached thumbnail when it belongs to the file as it is now.
    static std::optional<QImage> Read(const std::string& path);
    // Stores a thumbnail of the file, scaled to fit 128 × 128 when larger; false when it cannot.
    static bool Write(const std::string& path, const QImage& picture);
};
