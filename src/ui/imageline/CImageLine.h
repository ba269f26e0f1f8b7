#pragma once

#include <QImage>
#include <QWidget>

#include <vector>

#include "ui/imageline/ImageLineCellPainter.h"
#include "ui/imageline/ImageLineSelection.h"

class CProject;
class CSlideshow;
class CTransitionSetting;
class DurationEditor;
class ImageLineAutoScroller;
class ImageLineMenus;
class QAction;
class ImageLineScrollBar;
class QScrollBar;

// The timeline strip of the effects page: one 138 × 100 cell per picture of a slideshow, with its
// transition, durations and start time; selection, reordering by drag and drop, transitions
// dropped from the effects page and durations edited in place.
class CImageLine : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCellWidth = 138;
    static constexpr int kCellHeight = 100;

    // The interaction state of the mouse and the in-place editor.
    enum State {
        STATE_IDLE = 0,
        STATE_SELECTING = 1,
        STATE_PRESSED_ON_SELECTION = 3,
        STATE_DRAGGING = 4,
        STATE_EDIT_TRANSITION = 5,
        STATE_EDIT_DISPLAY = 6,
    };

    explicit CImageLine(CProject& project, QWidget* parent = nullptr);
    ~CImageLine() override;

    // Rebuilds every cell for the slideshow (nullptr: empty cells) and scrolls to the start.
    void SetSlideshow(CSlideshow* slideshow);
    CSlideshow* Slideshow() const;

    // The "Apply to ..." commands: the selected pictures, or every picture when selectedOnly is false.
    void ApplyImageEffect(bool selectedOnly, int mode);
    void ApplyDisplayDuration(bool selectedOnly, int seconds);
    void ApplyTransition(bool selectedOnly, const CTransitionSetting& entry);
    void ApplyTransitionDuration(bool selectedOnly, int seconds);

    // 1146: re-reads the thumbnails when slideshowIndex is the slideshow shown.
    void ThumbnailsReady(int slideshowIndex);
    // The transition list's scaled covers, one per catalogue entry, drawn as the cells' icons.
    void SetTransitionIcons(const std::vector<QImage>& icons);

    // The page goes away: an open duration edit commits, a gesture and its auto-scroll end.
    void Stop();

    QSize sizeHint() const override;

    int VisibleCells() const { return visibleCells; }
    int CellCount() const { return cellCount; }
    int ScrollIndex() const { return scrollIndex; }
    int CurrentState() const { return state; }
    std::vector<int> SelectedIndexes() const { return selection.Indexes(); }
    // The cell carrying the gold drop bar (-1: none) and whether it marks "before".
    int DropMarkCell() const { return dropCell; }
    bool DropMarkBefore() const { return dropBefore; }
    int HighlightedCell() const { return highlightCell; }
    QScrollBar* ScrollBar() const;
    DurationEditor* Editor() const { return editor; }
    // The context menus' commands by id (ImageLineMenus::Command).
    QAction* MenuCommand(int id) const;
    // The tooltip over a point of the strip; empty over cells without a picture.
    QString ToolTipAt(QPoint point) const;

signals:
    // 1155: a delete or an in-place edit changed the slideshow.
    void slideshowChanged();
    // Pictures are about to be removed or reordered: whoever reads the slideshow's pictures on
    // another thread has to stop before this returns.
    void picturesAboutToChange();
    // A cell was double-clicked: preview the transition into picture `index`.
    void picturePreviewRequested(int index);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    int PictureCount() const;
    bool HoldsPicture(int cell) const { return cell >= 0 && cell < PictureCount(); }
    int CellAt(int x) const;
    QPoint InCell(QPoint point) const;
    // Recounts the cells after the width or the pictures changed.
    void Recount();
    void UpdateScrollRange();
    void ScrollTo(int index);
    void ScrollBarMoved(int position);
    void AutoScrollTick(int direction);

    void PressLeft(QMouseEvent* event, int cell);
    void PressRight(QPoint point, int cell);
    void StartDrag();
    void ClearMarks();
    void MarkDropTarget(QPoint point);
    void DropPictures(int target, bool before);
    void DropTransition(QPoint point, const QByteArray& payload);

    void RunCommand(int id);
    void DeleteSelected();
    std::vector<int> Targets(bool selectedOnly) const;
    void OpenEditor(int cell, bool displayDuration);
    void CommitEdit(const QString& text);
    void EditClosed();

    CProject& project;
    CSlideshow* shown = nullptr;
    ImageLineCellPainter painter;
    ImageLineSelection selection;
    ImageLineMenus* menus;
    ImageLineAutoScroller* autoScroller;
    ImageLineScrollBar* scrollBar;
    DurationEditor* editor;
    int visibleCells = 1;
    int cellCount = 1;
    int scrollIndex = 0;
    int state = STATE_IDLE;
    QPoint pressPoint;
    int lastCursorX = 0;
    int dropCell = -1;
    bool dropBefore = true;  // the side marked last while dragging
    int highlightCell = -1;
    int menuCell = -1;
    int editCell = -1;
    int wheelDelta = 0;
};
