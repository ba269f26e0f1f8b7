/*
 * Draws the timeline strip and turns mouse, wheel, key and drag events into selection changes,
 * scrolling and slideshow edits. Pixel positions become cells through ImageLineGeometry together
 * with scrollIndex and cellCount. Recount has to run after any change of width or pictures, so
 * that the cell count, the selection size and the scroll clamp agree before UpdateScrollRange
 * passes them to the scroll bar. The `state` field drives the gestures: a left press starts
 * selecting or a possible drag, moving far enough starts the drag, release goes back to idle, and
 * the two edit states last while the duration box is open. Changes to the model go through
 * ImageLineEdits or CSlideshowEditor, and picturesAboutToChange is emitted before pictures are
 * moved or removed.
 */
#include "ui/imageline/CImageLine.h"

#include <QApplication>
#include <QDrag>
#include <QDragMoveEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <numeric>

#include "model/CProject.h"
#include "model/CSlideshowEditor.h"
#include "ui/editor/ThumbnailMaker.h"
#include "ui/imageline/DurationEditor.h"
#include "ui/imageline/ImageLineAutoScroller.h"
#include "ui/imageline/ImageLineDragData.h"
#include "ui/imageline/ImageLineEdits.h"
#include "ui/imageline/ImageLineGeometry.h"
#include "ui/imageline/ImageLineMenus.h"
#include "ui/imageline/ImageLineScroll.h"
#include "ui/imageline/ImageLineScrollBar.h"
#include "ui/imageline/ImageLineToolTip.h"
#include "ui/imageline/TransitionDragData.h"

namespace {

using G = ImageLineGeometry;

// The scroll bar sits below the 100-pixel cells, so the strip is 102 + 16 + 2 = 120 pixels high.
constexpr int kScrollBarTop = 102, kScrollBarHeight = 16, kScrollBarInset = 2;
constexpr int kHeight = kScrollBarTop + kScrollBarHeight + 2;
// Qt reports 120 angle-delta units for one standard wheel notch.
constexpr int kWheelNotch = 120;

// Cells whose thumbnail is missing draw this image: the project's default image at thumbnail size,
// or plain white when that thumbnail cannot be made.
QImage Placeholder(const CProject& project) {
    if (auto image = ThumbnailMaker::Make(project.paths.defaultImage, G::kThumbnail.size()))
        return *image;
    QImage white(G::kThumbnail.size(), QImage::Format_RGB32);
    white.fill(Qt::white);
    return white;
}

}  // namespace

CImageLine::CImageLine(CProject& owner, QWidget* parent)
    : QWidget(parent), project(owner), painter(Placeholder(owner)), menus(new ImageLineMenus(this)),
      autoScroller(new ImageLineAutoScroller(this, [this](int direction) { AutoScrollTick(direction); })),
      scrollBar(new ImageLineScrollBar(this)), editor(new DurationEditor(this)) {
    setObjectName("ImageLine");
    setAccessibleName("Image line");
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    // Qt does not clear the background first; paintEvent fills the band below the cells, and each
    // cell fills its own rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(scrollBar, &QScrollBar::valueChanged, this, &CImageLine::ScrollBarMoved);
    connect(menus, &ImageLineMenus::commandChosen, this, &CImageLine::RunCommand);
    connect(editor, &DurationEditor::committed, this, &CImageLine::CommitEdit);
    connect(editor, &DurationEditor::cancelled, this, &CImageLine::EditClosed);
    // No slideshow is set yet, so the count comes from the geometry's empty case.
    Recount();
}

CImageLine::~CImageLine() = default;

QSize CImageLine::sizeHint() const { return {5 * kCellWidth, kHeight}; }

void CImageLine::SetSlideshow(CSlideshow* slideshow) {
    // Cancelled rather than committed, so that a typed value never lands in the new slideshow.
    editor->Cancel();
    ClearMarks();
    shown = slideshow;
    selection.Clear();
    Recount();
    ScrollTo(0);
    UpdateScrollRange();
    update();
}

CSlideshow* CImageLine::Slideshow() const { return shown; }

int CImageLine::PictureCount() const { return shown ? shown->PictureCount() : 0; }

// The cell index under strip x, with the scroll offset included.
int CImageLine::CellAt(int x) const { return G::CellAt(x, width(), scrollIndex, cellCount); }

// Converts to cell-local coordinates by subtracting the left edge of the cell's slot; for example,
// when CellAt returns 5 with scrollIndex 3, x 300 becomes 300 - 2 × 138 = 24.
QPoint CImageLine::InCell(QPoint point) const {
    return {point.x() - (CellAt(point.x()) - scrollIndex) * kCellWidth, point.y()};
}

// The scroll index stays within [0, max(0, cellCount - visibleCells)]; with 10 cells and 4 visible
// that is 0..6, and with fewer cells than slots it is always 0.
void CImageLine::Recount() {
    visibleCells = G::VisibleCells(width());
    cellCount = G::CellCount(shown != nullptr, PictureCount(), visibleCells);
    selection.Resize(cellCount, PictureCount());
    scrollIndex = std::clamp(scrollIndex, 0, std::max(0, cellCount - visibleCells));
}

void CImageLine::UpdateScrollRange() {
    scrollBar->SetCellCount(cellCount);
    scrollBar->ShowIndex(scrollIndex);
}

void CImageLine::ScrollTo(int index) {
    editor->Commit();  // the box would stay over a cell that moved away
    scrollIndex = std::clamp(index, 0, std::max(0, cellCount - visibleCells));
    scrollBar->ShowIndex(scrollIndex);
    update();
}

// The scroll bar is the source here, so its position is converted rather than pushed back to it;
// taking the focus keeps the arrow keys working on the strip.
void CImageLine::ScrollBarMoved(int position) {
    editor->Commit();
    scrollIndex = ImageLineScroll::FromPosition(position, cellCount, visibleCells);
    setFocus(Qt::OtherFocusReason);
    update();
}

// Each tick moves one cell. While selecting, the range grows to the cell now under the unmoved
// cursor. While dragging, the drop mark moves to the edge cell, or is cleared if that cell is
// empty or selected.
void CImageLine::AutoScrollTick(int direction) {
    const bool left = direction == ImageLineAutoScroller::SCROLL_LEFT;
    ScrollTo(scrollIndex + (left ? -1 : 1));
    if (state == STATE_SELECTING) {
        selection.ExtendRange(CellAt(lastCursorX));
    } else if (dropCell >= 0 || state == STATE_DRAGGING) {
        // The right edge is the last visible slot, capped at the last cell when there are fewer
        // cells than slots.
        const int edge = left ? scrollIndex : std::min(scrollIndex + visibleCells - 1, cellCount - 1);
        dropCell = HoldsPicture(edge) && !selection.IsSelected(edge) ? edge : -1;
    }
    update();
}

void CImageLine::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The scroll bar spans the width minus an inset on each side; the visible cell count depends
    // on the width, so the cells are recounted.
    scrollBar->setGeometry(kScrollBarInset, kScrollBarTop, std::max(0, width() - 2 * kScrollBarInset),
                           kScrollBarHeight);
    Recount();
    UpdateScrollRange();
}

void CImageLine::paintEvent(QPaintEvent* event) {
    QPainter canvas(this);
    const QRect dirty = event->rect();
    canvas.fillRect(QRect(0, kCellHeight, width(), height() - kCellHeight), palette().window());
    // Only the visible slots are painted, stopping at the last cell and skipping slots outside the
    // dirty rectangle.
    for (int slot = 0; slot < visibleCells; ++slot) {
        const int cell = scrollIndex + slot;
        if (cell >= cellCount)
            break;
        if (!dirty.intersects(QRect(slot * kCellWidth, 0, kCellWidth, kCellHeight)))
            continue;
        ImageLineCellPainter::Cell look;
        look.index = cell;
        // Trailing cells without a picture draw only their frame and index.
        look.picture = HoldsPicture(cell) ? &shown->Picture(cell) : nullptr;
        look.selected = selection.IsSelected(cell);
        if (cell == dropCell)
            look.bar = dropBefore ? ImageLineCellPainter::BAR_BEFORE : ImageLineCellPainter::BAR_AFTER;
        look.highlighted = cell == highlightCell;
        painter.Paint(canvas, slot * kCellWidth, look);
    }
}

bool CImageLine::event(QEvent* event) {
    // Tooltips are handled here so the text follows the cell under the pointer; an empty text
    // hides any tooltip still shown, and the event is always consumed.
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString text = ToolTipAt(help->pos());
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, this);
        return true;
    }
    return QWidget::event(event);
}

QString CImageLine::ToolTipAt(QPoint point) const {
    const int cell = CellAt(point.x());
    return HoldsPicture(cell) ? ImageLineToolTip::Text(cell, shown->Picture(cell).setting.effect.effectId) : QString();
}

void CImageLine::mousePressEvent(QMouseEvent* event) {
    // Taking the focus first makes Delete and Ctrl+A act on the strip after any click.
    setFocus(Qt::MouseFocusReason);
    const int cell = CellAt(event->position().toPoint().x());
    if (event->button() == Qt::LeftButton)
        PressLeft(event, cell);
    else if (event->button() == Qt::RightButton)
        PressRight(event->position().toPoint(), cell);
}

void CImageLine::PressLeft(QMouseEvent* event, int cell) {
    const QPoint point = event->position().toPoint();
    lastCursorX = point.x();
    if (HoldsPicture(cell)) {
        const QPoint inCell = InCell(point);
        // A click on either duration field opens the in-place editor instead of changing the
        // selection.
        if (G::kDisplayDuration.contains(inCell) || G::kTransitionDuration.contains(inCell)) {
            OpenEditor(cell, G::kDisplayDuration.contains(inCell));
            return;
        }
    }
    const Qt::KeyboardModifiers keys = event->modifiers();
    // Without Shift, a press on a selected cell may start a drag, so the selection stays untouched
    // until the mouse moves or is released.
    if (selection.IsSelected(cell) && !(keys & Qt::ShiftModifier)) {
        state = STATE_PRESSED_ON_SELECTION;
        pressPoint = point;
        return;
    }
    // Ctrl is passed as the first flag; Shift is passed as the second only without Ctrl, so
    // Ctrl+Shift acts like Ctrl.
    const bool ctrl = keys & Qt::ControlModifier;
    selection.BeginRange(cell, ctrl, !ctrl && (keys & Qt::ShiftModifier));
    state = STATE_SELECTING;
    update();
}

void CImageLine::PressRight(QPoint point, int cell) {
    if (!HoldsPicture(cell))
        return;
    // A right click on an unselected picture makes it the only selection; on a selected picture
    // the whole selection stays for the menu commands.
    if (!selection.IsSelected(cell)) {
        selection.Clear();
        selection.Select(cell);
        update();
    }
    // The two edit-duration commands use this cell.
    menuCell = cell;
    const G::Column column = G::ColumnAt(InCell(point));
    // Outside both columns no menu opens, although the selection may already have changed.
    if (column == G::COLUMN_NONE)
        return;
    QMenu* menu = column == G::COLUMN_TRANSITION ? menus->TransitionMenu() : menus->PictureMenu();
    menu->popup(mapToGlobal(point));
}

void CImageLine::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    lastCursorX = point.x();
    if (state == STATE_SELECTING) {
        selection.ExtendRange(CellAt(point.x()));
        autoScroller->CursorAt(point.x(), width());
        update();
    } else if (state == STATE_PRESSED_ON_SELECTION &&
               (point - pressPoint).manhattanLength() >= QApplication::startDragDistance()) {
        StartDrag();
    }
}

void CImageLine::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    // A press on the selection that never became a drag works as a click and clears the selection.
    if (state == STATE_PRESSED_ON_SELECTION)
        selection.Clear();
    if (state == STATE_SELECTING || state == STATE_PRESSED_ON_SELECTION) {
        state = STATE_IDLE;
        autoScroller->Stop();
        update();
    }
}

void CImageLine::mouseDoubleClickEvent(QMouseEvent* event) {
    const int cell = CellAt(event->position().toPoint().x());
    // Ignored while the editor is open, so double-clicking a duration field does not also request
    // a preview.
    if (event->button() == Qt::LeftButton && HoldsPicture(cell) && !editor->IsOpen())
        emit picturePreviewRequested(cell);
}

void CImageLine::wheelEvent(QWheelEvent* event) {
    const QPoint delta = event->angleDelta();
    // Deltas add up so that fine-grained wheels scroll once per 120 units. Positive values scroll
    // left. For example, three events of 40 make one step with 0 left over, and one event of 300
    // makes two steps and keeps 60.
    wheelDelta += delta.y() != 0 ? delta.y() : delta.x();
    while (std::abs(wheelDelta) >= kWheelNotch) {
        const int step = wheelDelta > 0 ? -1 : 1;
        wheelDelta += step * kWheelNotch;
        ScrollTo(scrollIndex + step);
    }
    event->accept();
}

void CImageLine::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::SelectAll)) {
        selection.SelectAll();
        update();
    } else if (event->key() == Qt::Key_Delete) {
        DeleteSelected();
    } else if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
        ScrollTo(scrollIndex + (event->key() == Qt::Key_Left ? -1 : 1));
    } else {
        // Other keys go to QWidget so unhandled shortcuts reach the parent.
        QWidget::keyPressEvent(event);
    }
}

void CImageLine::StartDrag() {
    state = STATE_DRAGGING;
    // exec blocks in a nested event loop until the drop or cancel, and a drop on this strip runs
    // dropEvent before exec returns; only then are the marks cleared and the state reset.
    auto* drag = new QDrag(this);
    drag->setMimeData(ImageLineDragData::MimeData(selection.Indexes()));
    drag->exec(Qt::CopyAction | Qt::MoveAction);
    ClearMarks();
    state = STATE_IDLE;
}

void CImageLine::ClearMarks() {
    dropCell = -1;
    highlightCell = -1;
    autoScroller->Stop();
    update();
}

void CImageLine::dragEnterEvent(QDragEnterEvent* event) {
    const QMimeData* mime = event->mimeData();
    // Only picture drags and transition drags from the effects page are accepted.
    if (!mime->hasFormat(ImageLineDragData::kMimeType) && !mime->hasFormat(TransitionDragData::kMimeType)) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void CImageLine::dragMoveEvent(QDragMoveEvent* event) {
    const QMimeData* mime = event->mimeData();
    const QPoint point = event->position().toPoint();
    lastCursorX = point.x();
    // Picture drags show the drop bar and auto-scroll near the edges; transition drags tint the
    // transition icon of the picture under the cursor.
    if (mime->hasFormat(ImageLineDragData::kMimeType)) {
        MarkDropTarget(point);
        autoScroller->CursorAt(point.x(), width());
    } else if (mime->hasFormat(TransitionDragData::kMimeType)) {
        const int cell = CellAt(point.x());
        highlightCell = HoldsPicture(cell) ? cell : -1;
        update();
    } else {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void CImageLine::MarkDropTarget(QPoint point) {
    const int cell = CellAt(point.x());
    dropCell = -1;
    // The bar never goes on an empty or selected cell. The transition column marks "before", the
    // other column marks "after", and any other point keeps the side marked last.
    if (HoldsPicture(cell) && !selection.IsSelected(cell)) {
        const G::Column column = G::ColumnAt(InCell(point));
        if (column != G::COLUMN_NONE)
            dropBefore = column == G::COLUMN_TRANSITION;
        dropCell = cell;
    }
    update();
}

void CImageLine::dragLeaveEvent(QDragLeaveEvent* event) {
    QWidget::dragLeaveEvent(event);
    ClearMarks();
}

void CImageLine::dropEvent(QDropEvent* event) {
    const QMimeData* mime = event->mimeData();
    const QPoint point = event->position().toPoint();
    if (mime->hasFormat(ImageLineDragData::kMimeType)) {
        // The side is recomputed from the drop point in the same way as MarkDropTarget, falling
        // back to the last marked side.
        const G::Column column = G::ColumnAt(InCell(point));
        if (column != G::COLUMN_NONE)
            dropBefore = column == G::COLUMN_TRANSITION;
        DropPictures(CellAt(point.x()), dropBefore);
    } else if (mime->hasFormat(TransitionDragData::kMimeType)) {
        DropTransition(point, mime->data(TransitionDragData::kMimeType));
    } else {
        event->ignore();
        return;
    }
    ClearMarks();
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void CImageLine::DropPictures(int target, bool before) {
    std::vector<int> moving = selection.Indexes();
    // Nothing happens when the target is empty or selected, or when nothing is selected.
    if (!HoldsPicture(target) || selection.IsSelected(target) || moving.empty())
        return;
    const int moved = int(moving.size());
    const int scrollBefore = scrollIndex;
    // Emitted before Move so that readers on other threads stop before the pictures are reordered.
    emit picturesAboutToChange();
    const int landed = ImageLineEdits(project, *shown).Move(moving, target, before);
    // The selection is reset from `moving` once the move is done.
    selection.SetIndexes(moving);
    // The new scroll position is worked out from the scroll index before the move, and only when
    // Move reports where the pictures landed.
    if (landed >= 0)
        ScrollTo(ImageLineScroll::AfterDrop(scrollBefore, target, moved, landed, cellCount, visibleCells));
    update();
}

void CImageLine::DropTransition(QPoint point, const QByteArray& payload) {
    const std::optional<int> row = TransitionDragData::Decode(payload);
    // A payload that does not decode to a row is ignored.
    if (shown && row)
        ImageLineEdits(project, *shown).SetTransition(CellAt(point.x()), *row);
}

QAction* CImageLine::MenuCommand(int id) const { return menus->Action(id); }

QScrollBar* CImageLine::ScrollBar() const { return scrollBar; }

void CImageLine::Stop() {
    if (editor->IsOpen())
        editor->Commit();
    autoScroller->Stop();
    if (state == STATE_SELECTING || state == STATE_PRESSED_ON_SELECTION)
        state = STATE_IDLE;
}

void CImageLine::ThumbnailsReady(int slideshowIndex) {
    // Compared by address: a 1146 posted before the slideshow was deleted may still come in.
    if (shown && project.ValidSlideshow(slideshowIndex) && &project.Slideshow(slideshowIndex) == shown)
        update();
}

// The painter fits the icons once, so painting draws them without scaling.
void CImageLine::SetTransitionIcons(const std::vector<QImage>& icons) {
    painter.SetTransitionIcons(icons);
    update();
}

void CImageLine::RunCommand(int id) {
    if (!shown)
        return;
    ImageLineEdits edits(project, *shown);
    switch (id) {
    case ImageLineMenus::ID_EDIT_TRANSITION_DURATION:
    case ImageLineMenus::ID_EDIT_IMAGE_DURATION:
        OpenEditor(menuCell, id == ImageLineMenus::ID_EDIT_IMAGE_DURATION);
        break;
    case ImageLineMenus::ID_DELETE_IMAGE:
        DeleteSelected();
        break;
    case ImageLineMenus::ID_DELETE_IMAGE_EFFECT:
        edits.ClearImageEffects();
        break;
    case ImageLineMenus::ID_RANDOMIZE_IMAGE_EFFECT:
        edits.RandomizeImageEffects();
        break;
    case ImageLineMenus::ID_RANDOMIZE_TRANSITION:
        edits.RandomizeTransitions();
        break;
    default:  // "Preview" does nothing
        break;
    }
    update();
}

void CImageLine::DeleteSelected() {
    const std::vector<int> doomed = selection.Indexes();
    if (!shown || doomed.empty())
        return;
    // An open edit is cancelled because the cell being edited may be deleted.
    editor->Cancel();
    // Worked out from the first deleted index while the old indexes still hold.
    const int nextScroll = ImageLineScroll::AfterDelete(scrollIndex, doomed.front());
    emit picturesAboutToChange();
    CSlideshow* next = ImageLineEdits(project, *shown).Delete(doomed);
    selection.Clear();
    // Delete returns the slideshow to show afterwards. If it is the same one, the cells are
    // recounted in place; otherwise SetSlideshow rebuilds the strip. slideshowChanged is emitted
    // in both cases.
    if (next == shown) {
        Recount();
        UpdateScrollRange();
        ScrollTo(nextScroll);
    } else {
        SetSlideshow(next);
    }
    emit slideshowChanged();
}

std::vector<int> CImageLine::Targets(bool selectedOnly) const {
    if (!selectedOnly) {
        // Every picture index in order; for example, 3 pictures give {0, 1, 2}, and no slideshow
        // gives an empty list.
        std::vector<int> all(static_cast<std::size_t>(PictureCount()));
        std::iota(all.begin(), all.end(), 0);
        return all;
    }
    return selection.Indexes();
}

void CImageLine::ApplyImageEffect(bool selectedOnly, int mode) {
    // Without a slideshow the model is left alone, but the strip still repaints.
    if (shown)
        CSlideshowEditor(project, *shown).SetEffectLevel(Targets(selectedOnly), mode);
    update();
}

void CImageLine::ApplyDisplayDuration(bool selectedOnly, int seconds) {
    if (shown)
        CSlideshowEditor(project, *shown).SetDisplaySeconds(Targets(selectedOnly), seconds);
    update();
}

void CImageLine::ApplyTransition(bool selectedOnly, const CTransitionSetting& entry) {
    if (shown)
        CSlideshowEditor(project, *shown).SetTransition(Targets(selectedOnly), entry);
    update();
}

void CImageLine::ApplyTransitionDuration(bool selectedOnly, int seconds) {
    if (shown)
        CSlideshowEditor(project, *shown).SetTransitionSeconds(Targets(selectedOnly), seconds);
    update();
}

void CImageLine::OpenEditor(int cell, bool displayDuration) {
    // Cancelling drops any other edit still open without storing its text.
    editor->Cancel();
    if (!HoldsPicture(cell))
        return;
    const int slot = cell - scrollIndex;
    const QRect text = displayDuration ? G::kDisplayDuration : G::kTransitionDuration;
    const int margin = G::kEditMargin;
    const CEffectSetting& effect = shown->Picture(cell).setting.effect;
    editCell = cell;
    state = displayDuration ? STATE_EDIT_DISPLAY : STATE_EDIT_TRANSITION;
    // The box covers the field moved into the cell's slot and grown by the edit margin on each
    // side, and it starts with the stored seconds.
    editor->Open(G::InSlot(text, slot).adjusted(-margin, -margin, margin, margin),
                 displayDuration ? effect.displaySeconds : effect.transitionSeconds);
}

void CImageLine::CommitEdit(const QString& text) {
    // The state and the cell are read before EditClosed resets them.
    const bool display = state == STATE_EDIT_DISPLAY;
    const int cell = editCell;
    EditClosed();
    // The cell is checked again in case the pictures changed while the box was open.
    if (!shown || !HoldsPicture(cell))
        return;
    ImageLineEdits(project, *shown).SetTypedDuration(cell, display, text);
    emit slideshowChanged();
    update();
}

// Also runs on cancel, so both ways out leave the strip idle.
void CImageLine::EditClosed() {
    editCell = -1;
    state = STATE_IDLE;
    update();
}
