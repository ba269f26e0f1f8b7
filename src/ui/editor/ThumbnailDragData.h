#pragma once

#include "ui/widgets/IndexListDragData.h"

// The thumbnail list's private drag format: the selected pictures' indexes.
class ThumbnailDragData : public IndexListDragData {
public:
    static constexpr const char* kMimeType = "ThumbnailClipbrd";

    static QMimeData* MimeData(const std::vector<int>& indexes) { return IndexListDragData::MimeData(kMimeType, indexes); }
};
