#pragma once

#include "ui/widgets/IndexListDragData.h"

// The image line's private drag format: the selected cells' indexes in ascending order.
class ImageLineDragData : public IndexListDragData {
public:
    static constexpr const char* kMimeType = "ImageLineClipbrd";

    static QMimeData* MimeData(const std::vector<int>& indexes) { return IndexListDragData::MimeData(kMimeType, indexes); }
};
