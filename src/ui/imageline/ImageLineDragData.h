#pragma once

#include <QByteArray>

#include <vector>

class QMimeData;

// The image line's private drag format: a 32-bit count, then that many 32-bit cell indexes in
// ascending order, in the machine's byte order.
class ImageLineDragData {
public:
    static constexpr const char* kMimeType = "ImageLineClipbrd";

    static QByteArray Encode(const std::vector<int>& indexes);
    // Empty for a payload that is cut short or claims more indexes than it carries.
    static std::vector<int> Decode(const QByteArray& bytes);
    static QMimeData* MimeData(const std::vector<int>& indexes);
};
