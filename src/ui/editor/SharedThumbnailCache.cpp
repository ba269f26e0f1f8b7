/*
 * Reads and writes thumbnails in the desktop's shared cache. EntryFor names an entry inside Folder
 * from the file's URI, which UriOf makes. Read accepts an entry only when its stored URI and
 * modification time match the file as it is now, and Write stores both beside a scaled PNG. A file
 * that stat cannot see gets neither a read nor a write.
 */
#include "ui/editor/SharedThumbnailCache.h"

#include <QCryptographicHash>
#include <QSaveFile>
#include <QUrl>

#include <sys/stat.h>

#include <cstdlib>

namespace fs = std::filesystem;

namespace {

// The file's last change in seconds, or nothing when stat fails, as it does for a file that does
// not exist.
std::optional<long long> ModificationTime(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return std::nullopt;
    return static_cast<long long>(status.st_mtime);
}

}  // namespace

fs::path SharedThumbnailCache::Folder() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    fs::path base;
    // A relative or empty XDG_CACHE_HOME is passed over for $HOME/.cache. When HOME is unset, the
    // base becomes /.cache.
    if (cache && *cache == '/') {
        base = cache;
    } else {
        const char* home = std::getenv("HOME");
        base = fs::path(home ? home : "/") / ".cache";
    }
    return base / "thumbnails" / "normal";
}

std::string SharedThumbnailCache::UriOf(const std::string& path) {
    // The path is made absolute and normalised, so different spellings of one file share an entry.
    // The URI is fully percent-encoded.
    const QString absolute = QString::fromStdString(fs::absolute(path).lexically_normal().string());
    return QUrl::fromLocalFile(absolute).toEncoded(QUrl::FullyEncoded).toStdString();
}

fs::path SharedThumbnailCache::EntryFor(const std::string& path) {
    const QByteArray digest =
        QCryptographicHash::hash(QByteArray::fromStdString(UriOf(path)), QCryptographicHash::Md5).toHex();
    return Folder() / (digest.toStdString() + ".png");
}

std::optional<QImage> SharedThumbnailCache::Read(const std::string& path) {
    const auto modified = ModificationTime(path);
    if (!modified)
        return std::nullopt;
    // A normal thumbnail is small: reading it whole costs less than a second look at its tags.
    QImage image(QString::fromStdString(EntryFor(path).string()), "png");
    // A missing MTime tag reads as 0 and fails the match. The URI check rejects an entry whose
    // name matches but whose tag names another file.
    if (image.isNull() || image.text("Thumb::MTime").toLongLong() != *modified ||
        image.text("Thumb::URI").toStdString() != UriOf(path))
        return std::nullopt;
    return image;
}

bool SharedThumbnailCache::Write(const std::string& path, const QImage& picture) {
    const auto modified = ModificationTime(path);
    if (!modified || picture.isNull())
        return false;
    // Only pictures larger than the limit are scaled, keeping the aspect ratio: 1024 × 768 becomes
    // 128 × 96. Smaller pictures are stored as given.
    QImage normal = picture.width() > kNormalSize || picture.height() > kNormalSize
                        ? picture.scaled(kNormalSize, kNormalSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                        : picture;
    normal.setText("Thumb::URI", QString::fromStdString(UriOf(path)));
    normal.setText("Thumb::MTime", QString::number(*modified));
    normal.setText("Software", "Vistamo");
    std::error_code error;
    // Errors from the folder steps go into `error` and do not stop the write; if the folder is
    // missing, the open below fails instead. Both folders are limited to their owner.
    fs::create_directories(Folder(), error);
    fs::permissions(Folder().parent_path(), fs::perms::owner_all, fs::perm_options::replace, error);
    fs::permissions(Folder(), fs::perms::owner_all, fs::perm_options::replace, error);
    // Written whole under another name and renamed, so a reader never sees half a file.
    QSaveFile file(QString::fromStdString(EntryFor(path).string()));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The entry can be read and written by its owner only.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Returning before commit leaves any existing entry as it was, and QSaveFile throws away the
    // unfinished copy.
    if (!normal.save(&file, "png"))
        return false;
    return file.commit();
}
