/*
 * Packs a transition list row into the private drag format and reads it back, checking only the
 * payload length.
 */
#include "ui/effects/TransitionDragData.h"

#include <QMimeData>

#include <cstdint>
#include <cstring>

QByteArray TransitionDragData::Encode(int index) {
    const std::int32_t value = index;
    QByteArray bytes(4, '\0');
    // The four bytes are copied as they lie in memory, so both ends must share byte order.
    std::memcpy(bytes.data(), &value, 4);
    return bytes;
}

std::optional<int> TransitionDragData::Decode(const QByteArray& bytes) {
    if (bytes.size() != 4)
        return std::nullopt;
    std::int32_t value = 0;
    std::memcpy(&value, bytes.constData(), 4);
    return value;
}

QMimeData* TransitionDragData::MimeData(int index) {
    auto* data = new QMimeData;
    data->setData(kMimeType, Encode(index));
    return data;
}
