#pragma once

#include <QPoint>
#include <QRect>

class CanvasItems;
class QPainter;

// What the canvas draws over the picture: selection frames with their handles and the crop frame.
namespace CanvasDrawing {

// A dotted frame with eight 6 × 6 handles around every shown, selected item.
void Selection(QPainter& painter, const CanvasItems& items, QPoint origin);
// The view outside the frame darkened, a marching outline (`phase` steps it) and corner handles.
void CropFrame(QPainter& painter, const QRect& view, const QRect& frame, int phase);

}  // namespace CanvasDrawing
