/*
 * Keeps the crop rectangle in view pixels. Every change goes through Inside, which clamps size
 * first and then position into the view. When the ratio flag is set, HoldRatio or the ratio step
 * in Drag shrinks the frame to 16:9 or 4:3. Drag always works from the frame as it was at the
 * press plus the total mouse offset, so repeated moves do not pile up rounding. GripAt tests the
 * four corners before the interior.
 */
#include "ui/picture/CropFrame.h"

#include <algorithm>
#include <cstdlib>

namespace {

// A rectangle by its edges, right and bottom exclusive as the frame's coordinates are.
QRect Edges(int left, int top, int right, int bottom) { return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)); }

}  // namespace

// The whole view is taken first; with the ratio flag set, HoldRatio then trims it to the ratio,
// centred.
void CropFrame::Reset(int viewWidth, int viewHeight) {
    width = viewWidth;
    height = viewHeight;
    frame = Edges(0, 0, width, height);
    shown = false;
    HoldRatio();
}

// Setting the flag reshapes the current frame at once; clearing it leaves the frame as it is.
void CropFrame::SetRatio(bool keep, bool wide) {
    keepRatio = keep;
    wideRatio = wide;
    HoldRatio();
}

void CropFrame::SetFrame(const QRect& rectangle) {
    frame = Inside(rectangle);
    HoldRatio();
}

// The lower bound min(kMinimumSide, size) lets a view under 6 pixels still fit, and max(1, size)
// keeps the upper bound at or above it. In a 100 × 80 view, (90, 10, 30 × 20) keeps its size and
// moves left to 70.
QRect CropFrame::Inside(QRect r) const {
    const int w = std::clamp(r.width(), std::min(kMinimumSide, width), std::max(1, width));
    const int h = std::clamp(r.height(), std::min(kMinimumSide, height), std::max(1, height));
    const int left = std::clamp(r.left(), 0, std::max(0, width - w));
    const int top = std::clamp(r.top(), 0, std::max(0, height - h));
    return QRect(left, top, w, h);
}

// At 16:9, a 200 × 90 frame exceeds 90 × 1.78 + 1, so it narrows to 160 and its left edge moves 20
// to the right.
void CropFrame::HoldRatio() {
    if (!keepRatio || frame.isEmpty())
        return;
    const float ratio = Ratio();
    const int w = frame.width(), h = frame.height();
    if (float(w) > float(h) * ratio + 1.0f) {
        const int narrower = std::max(kMinimumSide, static_cast<int>(float(h) * ratio));
        frame = QRect(frame.left() + (w - narrower) / 2, frame.top(), narrower, h);
    } else if (float(h) > float(w) * Inverse() + 1.0f) {
        const int lower = std::max(kMinimumSide, static_cast<int>(float(w) * Inverse()));
        frame = QRect(frame.left(), frame.top() + (h - lower) / 2, w, lower);
    }
}

// A corner counts when the press is within kHandleSize / 2 = 3 pixels of it on both axes, so a
// press just inside the frame near a corner resizes rather than moves.
CropFrame::Grip CropFrame::GripAt(QPoint p) const {
    if (!shown)
        return Grip::None;
    const auto near = [&](QPoint corner) {
        return std::abs(p.x() - corner.x()) <= kHandleSize / 2 && std::abs(p.y() - corner.y()) <= kHandleSize / 2;
    };
    // Right and bottom here are the exclusive edges, one past the last pixel, matching where the
    // handles are drawn.
    const int right = frame.left() + frame.width(), bottom = frame.top() + frame.height();
    if (near({frame.left(), frame.top()}))
        return Grip::TopLeft;
    if (near({right, frame.top()}))
        return Grip::TopRight;
    if (near({frame.left(), bottom}))
        return Grip::BottomLeft;
    if (near({right, bottom}))
        return Grip::BottomRight;
    return frame.contains(p) ? Grip::Move : Grip::None;
}

// `before` and `from` stay fixed for a whole drag, so each move recomputes the frame from the
// press rather than from the previous move.
void CropFrame::Drag(Grip grip, const QRect& before, QPoint from, QPoint to) {
    const QPoint delta = to - from;
    if (grip == Grip::Move) {
        frame = Inside(before.translated(delta));
        return;
    }
    // A press that took hold of nothing leaves the frame unchanged.
    if (grip == Grip::None)
        return;
    int left = before.left(), top = before.top();
    int right = before.left() + before.width(), bottom = before.top() + before.height();
    const bool movesLeft = grip == Grip::TopLeft || grip == Grip::BottomLeft;
    const bool movesTop = grip == Grip::TopLeft || grip == Grip::TopRight;
    // The dragged corner follows the mouse inside the view, never closer than the minimum to the
    // opposite corner, which stays put.
    if (movesLeft)
        left = std::clamp(left + delta.x(), 0, right - kMinimumSide);
    else
        right = std::clamp(right + delta.x(), left + kMinimumSide, width);
    if (movesTop)
        top = std::clamp(top + delta.y(), 0, bottom - kMinimumSide);
    else
        bottom = std::clamp(bottom + delta.y(), top + kMinimumSide, height);
    // The too-long side is shortened, and the dragged edges move so that the opposite corner stays
    // put. At 4:3, dragging BottomRight from left 10 to a 120 × 60 frame gives width 80, so right
    // becomes 90.
    if (keepRatio) {
        const float ratio = Ratio();
        int w = right - left, h = bottom - top;
        if (float(w) > float(h) * ratio)
            w = std::max(kMinimumSide, static_cast<int>(float(h) * ratio));
        else
            h = std::max(kMinimumSide, static_cast<int>(float(w) * Inverse()));
        if (movesLeft)
            left = right - w;
        else
            right = left + w;
        if (movesTop)
            top = bottom - h;
        else
            bottom = top + h;
    }
    // Edges turns the exclusive right and bottom edges back into a QRect. Inside then pulls back
    // any frame that the minimum side pushed past the view.
    frame = Inside(Edges(left, top, right, bottom));
}
