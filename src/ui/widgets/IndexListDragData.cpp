/*
 * Encodes picture indexes as a 32-bit count followed by the indexes, each copied byte for byte in
 * host order, and decodes such a payload back. MimeData wraps an encoded payload under the given
 * format name for a drag. Decode checks the count against the bytes actually present before
 * reading any index.
 */
#include "ui/widgets/IndexListDragData.h"

#include <QMimeData>

#include <cstdint>
#include <cstring>

QByteArray IndexListDragData::Encode(const std::vector<int>& indexes) {
    QByteArray bytes;
    bytes.reserve(4 * qsizetype(indexes.size() + 1));
    const auto append = [&bytes](std::int32_t value) {
        char raw[4];
        std::memcpy(raw, &value, 4);
        bytes.append(raw, 4);
    };
    append(std::int32_t(indexes.size()));
    for (const int index : indexes)
        append(index);
    return bytes;
}

std::vector<int> IndexListDragData::Decode(const QByteArray& bytes) {
    const auto read = [&bytes](qsizetype at) {
        std::int32_t value = 0;
        std::memcpy(&value, bytes.constData() + at, 4);
        return value;
    };
    if (bytes.size() < 4)
        return {};
    const std::int32_t count = read(0);
    // The count is compared with the whole 4-byte slots after the header, and dividing avoids
    // overflow; for example, 13 bytes hold 2 slots, so a count of 3 gives an empty result.
    if (count < 0 || (bytes.size() - 4) / 4 < count)
        return {};
    std::vector<int> indexes;
    indexes.reserve(std::size_t(count));
    for (std::int32_t i = 0; i < count; ++i)
        indexes.push_back(read(4 + 4 * qsizetype(i)));
    return indexes;
}

QMimeData* IndexListDragData::MimeData(const char* mimeType, const std::vector<int>& indexes) {
    auto* data = new QMimeData;
    data->setData(mimeType, Encode(indexes));
    return data;
}
