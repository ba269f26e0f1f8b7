#pragma once

#include <QByteArray>

#include <vector>

class QMimeData;

// The private drag format of the thumbnail list: a 32-bit count, then that many 32-bit picture
// indexes, in the machine's byte order.
class ThumbnailDragData {
public:
    static constexpr const char* kMimeType = "ThumbnailClipbrd";

    static QByteArray Encode(const std::vector<int>& indexes);
    // Empty for a payload that is cut short or claims more indexes than it carries.
    static std::vector<int> Decode(const QByteArray& bytes);
    static QMimeData* MimeData(const std::vector<int>& indexes);
};
