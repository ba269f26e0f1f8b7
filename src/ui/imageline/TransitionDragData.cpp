#include "ui/imageline/TransitionDragData.h"

#include <QMimeData>

#include <cstdint>
#include <cstring>

// Packs a catalogue row into four bytes in host byte order and reads it back. Decode rejects any
// payload that is not four bytes long.
QByteArray TransitionDragData::Encode(int catalogueRow) {
    const std::int32_t value = catalogueRow;
    char raw[4];
    std::memcpy(raw, &value, 4);
    return QByteArray(raw, 4);
}

std::optional<int> TransitionDragData::Decode(const QByteArray& bytes) {
    if (bytes.size() != 4)
        return std::nullopt;
    std::int32_t value = 0;
    std::memcpy(&value, bytes.constData(), 4);
    return value;
}

QMimeData* TransitionDragData::MimeData(int catalogueRow) {
    // The QMimeData is returned to the caller, who must take ownership of it.
    auto* data = new QMimeData;
    data->setData(kMimeType, Encode(catalogueRow));
    return data;
}
