#include "platform/FileFacts.h"

#include <QMimeDatabase>
#include <QString>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/UniqueFd.h"

std::optional<FileFacts> FileFacts::Read(const std::string& path) {
    const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.Valid())
        return std::nullopt;

    struct statx status {};
    if (::statx(fd.Get(), "", AT_EMPTY_PATH, STATX_BASIC_STATS | STATX_BTIME, &status) != 0)
        return std::nullopt;
    if (!S_ISREG(status.stx_mode))
        return std::nullopt;

    FileFacts facts;
    facts.size = status.stx_size;
    facts.creationTime = (status.stx_mask & STATX_BTIME) ? status.stx_btime.tv_sec : status.stx_mtime.tv_sec;
    static const QMimeDatabase mimeTypes;
    facts.typeName = mimeTypes.mimeTypeForFile(QString::fromStdString(path)).comment().toStdString();
    return facts;
}
