#pragma once

#include <cstdint>
#include <string>

#include "ui/picture/CanvasItem.h"
#include "ui/picture/CaptionFont.h"

class CTextEdit;

// Where a caption lands in the full picture: the left edge and bottom row of its text block and
// its font height, in full-picture pixels.
struct CaptionBurn {
    long x = 0;
    long y = 0;
    long height = 0;
    bool operator==(const CaptionBurn&) const = default;
};

// A caption: text in a font and a colour (0x00BBGGRR), centred and word-wrapped in its box.
class CaptionItem final : public CanvasItem {
public:
    static constexpr const char* kNewText = "Insert text here!";

    Kind ItemKind() const override { return CAPTION; }
    std::unique_ptr<CanvasItem> Copy() const override { return std::make_unique<CaptionItem>(*this); }
    void Draw(QPainter& painter, QPoint origin) const override;
    std::unique_ptr<CPictureEdit> Record() const override;
    void BurnInto(CxImage& full, float scale) const override;

    // The width of the text in one line in its font, remembered for the font fitting rules.
    int MeasuredWidth() const { return measuredWidth; }
    void Measure();
    void SetText(const std::string& value);
    void SetFont(const CaptionFont& value);

    // The box fitted to a newly chosen font.
    void FitBoxToFont();
    enum class Handle { None, Right, Bottom, BottomRight };
    // Resizing by a handle, from the box and font height the drag started with.
    void ResizeFrom(Handle handle, const QRect& before, int fontHeightBefore, int measuredBefore, QPoint mouse);

    static CaptionBurn BurnPlacement(const QRect& box, int fontHeight, int measured, float scale);
    // Black for light text, white for dark.
    static std::uint32_t OutlineColour(std::uint32_t colour);

    std::string text = kNewText;
    CaptionFont font;
    std::uint32_t colour = 0;
    bool outline = false;

private:
    void SetFontHeight(int magnitude);

    int measuredWidth = 0;
};
