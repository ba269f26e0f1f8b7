/*
 * Paints the overlays the canvas puts over the picture. For each shown, selected item it draws a
 * dotted box with eight handles. For cropping it darkens the surround and draws a two-tone dashed
 * outline with four corner handles. Both functions wrap their pen and brush changes in save and
 * restore, so the caller's painter settings come back unchanged.
 */
#include "ui/picture/CanvasDrawing.h"

#include <QPainter>
#include <QPainterPath>

#include "ui/picture/CanvasItems.h"

namespace {

// Side of a handle square in pixels; Handle centres it, so a centre at (10, 10) gives a 6 × 6
// square from (7, 7).
constexpr int kHandle = 6;
const QColor kDarkening(0, 0, 0, 0x60);

void Handle(QPainter& painter, QPoint centre) {
    painter.drawRect(QRect(centre.x() - kHandle / 2, centre.y() - kHandle / 2, kHandle, kHandle));
}

}  // namespace

namespace CanvasDrawing {

void Selection(QPainter& painter, const CanvasItems& items, QPoint origin) {
    painter.save();
    for (CanvasItem* item : items.Shown()) {
        if (!item->selected)
            continue;
        // Item boxes are in view pixels, and origin shifts them to where the view sits: box (10,
        // 20, 40, 30) at origin (5, 5) becomes (15, 25, 40, 30).
        const QRect b = item->box.translated(origin);
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        // Shrunk by one because a one-pixel outline covers width plus one pixels; the outline then
        // lies on the box's own pixels.
        painter.drawRect(b.adjusted(0, 0, -1, -1));
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::white);
        // Right-side and bottom handles sit at left plus width, one past the box's last column.
        // For the box above, right and bottom are both 55, midX is 35 and midY is 40.
        const int right = b.left() + b.width(), bottom = b.top() + b.height();
        const int midX = b.left() + b.width() / 2, midY = b.top() + b.height() / 2;
        for (QPoint h : {QPoint(b.left(), b.top()), QPoint(midX, b.top()), QPoint(right, b.top()),
                         QPoint(b.left(), midY), QPoint(right, midY), QPoint(b.left(), bottom), QPoint(midX, bottom),
                         QPoint(right, bottom)})
            Handle(painter, h);
    }
    painter.restore();
}

void CropFrame(QPainter& painter, const QRect& view, const QRect& frame, int phase) {
    painter.save();
    QPainterPath outside;
    outside.addRect(view);
    QPainterPath inside;
    inside.addRect(frame);
    // The darkened region is the view with the frame cut out, so the part that will be kept stays
    // at full brightness.
    painter.fillPath(outside.subtracted(inside), kDarkening);
    // A marching two-tone outline shows on light and dark pictures alike.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    QPen dashes(Qt::black, 1, Qt::DashLine);
    // Changing phase between paints slides the black dashes along the solid white line drawn
    // beneath them.
    dashes.setDashOffset(phase);
    painter.setPen(dashes);
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    const int right = frame.left() + frame.width(), bottom = frame.top() + frame.height();
    for (QPoint corner : {frame.topLeft(), QPoint(right, frame.top()), QPoint(frame.left(), bottom), QPoint(right, bottom)})
        Handle(painter, corner);
    painter.restore();
}

}  // namespace CanvasDrawing
