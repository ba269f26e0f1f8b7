/*
 * Puts an image line strip into a series of states using synthetic mouse and drag events, and
 * saves a shot of the enclosing widget after each one. At turns a cell index and an offset inside
 * that cell into strip coordinates. Click sends a press and release pair, and HoldDragOver sends a
 * drag enter and then a drag move with a payload. GrabImageLine fills any missing thumbnails and
 * selects cells 1 and 2. It then holds their drag over cell 4 and over cell 3, holds a transition
 * over cell 3, and clicks into cell 2 to edit its duration. Finally it cancels the edit and clicks
 * cell 0.
 */
#include "ImageLineShots.h"
#include "ShotFiles.h"

#include <QApplication>
#include <QDir>
#include <QDragMoveEvent>
#include <QMimeData>
#include <QMouseEvent>

#include <cstdio>
#include <memory>

#include "model/CProject.h"
#include "ui/editor/ThumbnailMaker.h"
#include "ui/imageline/CImageLine.h"
#include "ui/imageline/DurationEditor.h"
#include "ui/imageline/ImageLineDragData.h"
#include "ui/imageline/ImageLineGeometry.h"
#include "ui/imageline/TransitionDragData.h"

namespace {

using G = ImageLineGeometry;

// The y offset passes through unchanged and only x moves by whole cells; At(2, {100, 40}) gives (2
// * kCellWidth + 100, 40).
QPoint At(int cell, QPoint inCell) { return {cell * G::kCellWidth + inCell.x(), inCell.y()}; }

// A drag of `data` held over a point of the strip, as the platform's drag would report it.
void HoldDragOver(CImageLine& line, const QMimeData& data, QPoint point) {
    // The enter event comes first so the strip has taken the drag before the move event reports
    // where it is held.
    QDragEnterEvent enter(point, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&line, &enter);
    QDragMoveEvent move(point, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&line, &move);
    Settle();
}

void Click(CImageLine& line, QPoint point, Qt::KeyboardModifiers keys) {
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // The press reports the left button as held and the release reports no buttons, as a real
        // click would; the global position comes from mapToGlobal.
        QMouseEvent event(type, point, line.mapToGlobal(point), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, keys);
        QApplication::sendEvent(&line, &event);
    }
}

}  // namespace

void GrabImageLine(CImageLine& line, QWidget& grabbed, const QString& outFolder, const QString& prefix) {
    CSlideshow* slideshow = line.Slideshow();
    // The steps below aim at cells 0 to 4, so a slideshow with fewer than five pictures gets no
    // shots at all.
    if (!slideshow || slideshow->PictureCount() < 5)
        return;
    // Only pictures without a thumbnail get one made; if Make returns nothing, that picture stays
    // without one.
    for (const auto& picture : slideshow->pictures)
        if (picture->thumbnail.isNull())
            if (auto thumbnail = ThumbnailMaker::Make(picture->renderFile, G::kThumbnail.size()))
                picture->thumbnail = *thumbnail;
    line.update();
    Settle();

    // A plain click on cell 1, then a Control click on cell 2, gives the two-cell selection that
    // is dragged below.
    Click(line, At(1, {100, 40}), Qt::NoModifier);
    Click(line, At(2, {100, 40}), Qt::ControlModifier);
    // The unique_ptr owns the payload for the whole function, so it outlives every event that
    // points at it.
    std::unique_ptr<QMimeData> pictures(ImageLineDragData::MimeData(line.SelectedIndexes()));
    HoldDragOver(line, *pictures, At(4, {100, 40}));
    SaveShot(&grabbed, outFolder, prefix + "selection-drop-after");
    // An x of 20 lies near the cell's left edge, where the earlier x of 100 lies further in; the
    // two shots show the drop after and the drop before.
    HoldDragOver(line, *pictures, At(3, {20, 40}));
    SaveShot(&grabbed, outFolder, prefix + "selection-drop-before");
    // A drag leave ends the hover before the next drag begins; the same event object is sent again
    // after the transition shot.
    QDragLeaveEvent leave;
    QApplication::sendEvent(&line, &leave);

    std::unique_ptr<QMimeData> transition(TransitionDragData::MimeData(3));
    HoldDragOver(line, *transition, At(3, {100, 40}));
    SaveShot(&grabbed, outFolder, prefix + "transition-highlight");
    QApplication::sendEvent(&line, &leave);

    // A click at (94, 84) inside cell 2 is the one whose result the editing-duration shot records.
    Click(line, At(2, {94, 84}), Qt::NoModifier);
    Settle();
    SaveShot(&grabbed, outFolder, prefix + "editing-duration");
    // Cancelling the edit and clicking cell 0 leaves the strip with a single plain selection for
    // whoever uses it next.
    line.Editor()->Cancel();
    Click(line, At(0, {100, 40}), Qt::NoModifier);
}
