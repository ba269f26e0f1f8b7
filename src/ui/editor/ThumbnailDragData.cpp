#include "ui/editor/ThumbnailDragData.h"

#include <QMimeData>

#include <cstdint>
#include <cstring>

// Packs a list of picture indexes into bytes for a drag and unpacks them: a 32-bit count, then
// each index as 32 bits, in the machine's byte order. For example, {3, 7} gives 12 bytes holding
// 2, 3 and 7.
QByteArray ThumbnailDragData::Encode(const std::vector<int>& indexes) {
    QByteArray bytes;
    const auto append = [&bytes](std::int32_t value) { bytes.append(reinterpret_cast<const char*>(&value), 4); };
    append(std::int32_t(indexes.size()));
    for (const int index : indexes)
        append(index);
    return bytes;
}

std::vector<int> ThumbnailDragData::Decode(const QByteArray& bytes) {
    const auto read = [&bytes](qsizetype at) {
        std::int32_t value = 0;
        std::memcpy(&value, bytes.constData() + at, 4);
        return value;
    };
    if (bytes.size() < 4)
        return {};
    const std::int32_t count = read(0);
    // A negative count, or one larger than the bytes can hold, gives an empty list. Dividing the
    // remaining size keeps the check from overflowing. Extra bytes at the end are ignored.
    if (count < 0 || (bytes.size() - 4) / 4 < count)
        return {};
    std::vector<int> indexes;
    for (std::int32_t i = 0; i < count; ++i)
        indexes.push_back(read(4 + 4 * qsizetype(i)));
    return indexes;
}

QMimeData* ThumbnailDragData::MimeData(const std::vector<int>& indexes) {
    // The caller owns the returned object until something such as QDrag::setMimeData takes it
    // over.
    auto* data = new QMimeData;
    data->setData(kMimeType, Encode(indexes));
    return data;
}
