/*
 * Gathers a file's size, time and desktop type description, after statx shows it is a regular file
 * and it opens for reading.
 */
#include "platform/FileFacts.h"

#include <QMimeDatabase>
#include <QString>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/UniqueFd.h"

std::optional<FileFacts> FileFacts::Read(const std::string& path) {
    // Only regular files: opening a FIFO or a device could block or never end.
    struct statx status {};
    if (::statx(AT_FDCWD, path.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &status) != 0 || !S_ISREG(status.stx_mode))
        return std::nullopt;
    // The descriptor only shows that the file can be opened and is closed at once; O_NONBLOCK
    // keeps the open from waiting.
    if (!UniqueFd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)).Valid())
        return std::nullopt;

    FileFacts facts;
    facts.size = status.stx_size;
    facts.creationTime = (status.stx_mask & STATX_BTIME) ? status.stx_btime.tv_sec : status.stx_mtime.tv_sec;
    static const QMimeDatabase mimeTypes;
    facts.typeName = mimeTypes.mimeTypeForFile(QString::fromStdString(path)).comment().toStdString();
    return facts;
}
