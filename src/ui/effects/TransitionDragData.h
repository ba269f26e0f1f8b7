#pragma once

#include <QByteArray>

#include <optional>

class QMimeData;

// The private drag format of the effects page's transition list: one catalogue index as a 32-bit
// integer in the machine's byte order (4 bytes).
class TransitionDragData {
public:
    static constexpr const char* kMimeType = "TransitionEffect";

    static QByteArray Encode(int index);
    // Nothing for a payload that is not exactly 4 bytes.
    static std::optional<int> Decode(const QByteArray& bytes);
    static QMimeData* MimeData(int index);
};
