#pragma once

#include <QPoint>
#include <QRect>

// The crop frame over the view, in view pixels: it stays inside the view, at least 6 pixels wide
// and high, and with the television-ratio flag at 16:9 or 4:3.
class CropFrame {
public:
    static constexpr int kMinimumSide = 6;
    static constexpr int kHandleSize = 6;
    static constexpr float kWideRatio = 1.7777778f;
    static constexpr float kNarrowRatio = 1.3333334f;
    static constexpr float kWideInverse = 0.5625f;
    static constexpr float kNarrowInverse = 0.75f;

    enum class Grip { None, Move, TopLeft, TopRight, BottomLeft, BottomRight };

    // The frame becomes the whole view, and is hidden.
    void Reset(int viewWidth, int viewHeight);
    void Show() { shown = true; }
    bool Shown() const { return shown; }

    // Width over height that the frame keeps while the ratio flag is set.
    void SetRatio(bool keep, bool wide);
    bool KeepsRatio() const { return keepRatio; }

    // Left, top, right and bottom edges.
    const QRect& Frame() const { return frame; }
    void SetFrame(const QRect& rectangle);

    // What a press at this view point takes hold of; None outside the frame or while it is hidden.
    Grip GripAt(QPoint point) const;
    // Moves the grip taken at `from` (the frame then being `before`) to `to`.
    void Drag(Grip grip, const QRect& before, QPoint from, QPoint to);

private:
    // Shrinks the frame to the ratio, centred, unless it already holds it to within a pixel
    // (rounding would otherwise shave a pixel off at every call).
    void HoldRatio();
    float Ratio() const { return wideRatio ? kWideRatio : kNarrowRatio; }
    float Inverse() const { return wideRatio ? kWideInverse : kNarrowInverse; }
    QRect Inside(QRect rectangle) const;

    QRect frame;
    int width = 0;
    int height = 0;
    bool shown = false;
    bool keepRatio = false;
    bool wideRatio = false;
};
