#pragma once

#include <QByteArray>

#include <vector>

class QMimeData;

// The private drag formats that carry pictures: a 32-bit count, then that many 32-bit picture
// indexes, in the machine's byte order. Each format is this payload under a name of its own.
class IndexListDragData {
public:
    static QByteArray Encode(const std::vector<int>& indexes);
    // Empty for a payload that is cut short or claims more indexes than it carries.
    static std::vector<int> Decode(const QByteArray& bytes);
    static QMimeData* MimeData(const char* mimeType, const std::vector<int>& indexes);
};
