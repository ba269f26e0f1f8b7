#pragma once

#include <memory>
#include <string>

#include "image/CxImage.h"
#include "ui/picture/CanvasItem.h"

// A clip-art picture whose black pixels are see-through, drawn stretched to its box.
class ClipArtItem final : public CanvasItem {
public:
    static constexpr int kSide = 60;

    // Reads the clip-art and prepares it for transparency (black see-through, alpha flattened
    // onto black); false when it cannot be read.
    static bool LoadPrepared(const std::string& path, CxImage& picture);

    Kind ItemKind() const override { return CLIP_ART; }
    std::unique_ptr<CanvasItem> Copy() const override { return std::make_unique<ClipArtItem>(*this); }
    void Draw(QPainter& painter, QPoint origin) const override;
    std::unique_ptr<CPictureEdit> Record() const override;
    // Pasted as a square of trunc(60 × scale) pixels at the box's top-left corner.
    void BurnInto(CxImage& full, float scale) const override;

    std::string path;
    std::shared_ptr<const CxImage> picture;
};
