#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/CPictureEdit.h"
#include "ui/picture/CanvasHistory.h"
#include "ui/picture/CanvasItems.h"
#include "ui/picture/CanvasPictures.h"
#include "ui/picture/CropFrame.h"

// The picture view of the modify dialog: the picture fitted to the 660 × 480 view area with its
// full-resolution twin, the crop frame, the captions and clip-art, and the pending edit list (the
// turns, mirrors and crops since the picture was loaded, replayed ones included). Undo and redo
// step through the changes made since then.
class PictureCanvas : public QWidget {
    Q_OBJECT
public:
    // The view area and the margin around it.
    static constexpr int kMargin = 20;
    static constexpr int kAreaWidth = 660 + 2 * kMargin;
    static constexpr int kAreaHeight = 480 + 2 * kMargin;

    explicit PictureCanvas(QWidget* parent = nullptr);

    // Empties the canvas and reads the file; false (the canvas then empty) when it cannot be read.
    bool LoadPicture(const std::string& path);
    // Applies stored edits in order: turns, mirrors and crops join the pending list; captions and
    // clip-art are re-created. Captions take their own font when `fontsComplete` is set or their
    // record names a usable one, else the current font.
    void Replay(const std::vector<std::unique_ptr<CPictureEdit>>& edits, bool fontsComplete);

    // User edits; each tells `edited`.
    void Turn(EditKind kind);
    void ShowCropFrame();
    void CropToFrame();
    void SetTvRatio(bool keep, bool wide);
    void AddCaption();
    void AddClipArt(const std::string& path);
    void RemoveSelected();
    void SetSelectedText(const std::string& text);
    // The current font (and colour) becomes every selected caption's.
    void ApplyFont(const CaptionFont& font);
    void ApplyColour(std::uint32_t colour);
    void ApplyOutline(bool outline);
    bool Undo();
    bool Redo();
    bool CanUndo() const { return history.CanUndo(); }
    bool CanRedo() const { return history.CanRedo(); }

    const CanvasPictures& Pictures() const { return pictures; }
    const CropFrame& Crop() const { return crop; }
    CropFrame& Crop() { return crop; }
    CanvasItems& Items() { return items; }
    const CanvasItems& Items() const { return items; }
    const std::vector<std::unique_ptr<CPictureEdit>>& Pending() const { return pending; }
    const CaptionFont& CurrentFont() const { return currentFont; }
    std::uint32_t CurrentColour() const { return currentColour; }
    bool CurrentOutline() const { return currentOutline; }
    // Where the view's top-left corner is in the widget.
    QPoint ViewOrigin() const;

    QSize sizeHint() const override { return {kAreaWidth, kAreaHeight}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    // The user changed the picture; `geometric` for turns, mirrors and crops.
    void edited(bool geometric);
    void selectionChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The arrow keys nudge the selected items a pixel (ten with Shift).
    void keyPressEvent(QKeyEvent* event) override;

private:
    enum class Mode { Idle, MovingItems, ResizingItem, MovingCrop, ResizingCrop, Selecting };
    using State = CanvasHistory::State;

    void Record(EditKind kind);
    void ViewChanged();
    void Remember();
    State Snapshot() const;
    void Restore(State state);
    void Changed(bool geometric);
    // The cursor that shows what a press at the view point would take hold of.
    void ShowCursorFor(QPoint point);

    CanvasPictures pictures;
    CanvasPictures loaded;  // as read, before any edit: undo replays from it
    CropFrame crop;
    CanvasItems items;
    std::vector<std::unique_ptr<CPictureEdit>> pending;
    CanvasHistory history;
    CaptionItem* typingInto = nullptr;  // consecutive typing is one undo step
    CaptionFont currentFont;
    std::uint32_t currentColour = 0;
    bool currentOutline = false;

    QImage viewImage;
    QTimer animation;
    int dashPhase = 0;

    Mode mode = Mode::Idle;
    QPoint pressPoint;
    QPoint mousePoint;
    std::vector<QRect> boxesAtPress;
    QRect frameAtPress;
    CropFrame::Grip cropGrip = CropFrame::Grip::None;
    CaptionItem::Handle itemHandle = CaptionItem::Handle::None;
    int fontHeightAtPress = 0;
    int measuredAtPress = 0;
    std::unique_ptr<State> beforeDrag;
    bool dragChanged = false;
};
