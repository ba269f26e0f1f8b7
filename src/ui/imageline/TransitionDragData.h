#pragma once

#include <QByteArray>

#include <optional>

class QMimeData;

// A transition dragged from the effects page's list: one 32-bit catalogue index in the machine's
// byte order.
class TransitionDragData {
public:
    static constexpr const char* kMimeType = "TransitionEffect";

    static QByteArray Encode(int catalogueRow);
    // The carried index; nothing for a payload of another length.
    static std::optional<int> Decode(const QByteArray& bytes);
    static QMimeData* MimeData(int catalogueRow);
};
