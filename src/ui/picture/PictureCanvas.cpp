/*
 * Shows the fitted view image with its items and crop frame, and routes edits into the pictures,
 * the items and the pending list. A press picks a mode by precedence (item resize handle, item,
 * crop grip, then rubber band). Each move applies the mode from the state saved at the press, and
 * the release pushes one undo step if anything changed. Snapshots hold only the pending list and
 * the items; Restore rebuilds the pictures from the as-loaded copy when the pending length
 * differs. A 50 ms timer steps the crop frame's dash animation.
 */
#include "ui/picture/PictureCanvas.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "model/CCropEdit.h"
#include "model/CDecorationEdit.h"
#include "model/CTextEdit.h"
#include "model/EditedPictureFiles.h"
#include "ui/picture/CanvasDrawing.h"

namespace {

constexpr int kAnimationMs = 50;

}  // namespace

PictureCanvas::PictureCanvas(QWidget* parent) : QWidget(parent) {
    setObjectName("PictureCanvas");
    setAccessibleName("Picture");
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    animation.setInterval(kAnimationMs);
    // While the frame is hidden, ticks do nothing and cause no repaint; dashPhase cycles 0 to 7.
    connect(&animation, &QTimer::timeout, this, [this] {
        if (!crop.Shown())
            return;
        dashPhase = (dashPhase + 1) % 8;
        update();
    });
}

// The area is centred in the widget, then the view is centred in the 660 × 480 area inside the
// margin. A widget of 800 × 600 with a view of 600 × 400 gives area (50, 40) plus (50, 60), so the
// origin is (100, 100).
QPoint PictureCanvas::ViewOrigin() const {
    const QPoint area((width() - kAreaWidth) / 2, (height() - kAreaHeight) / 2);
    return area + QPoint((660 - pictures.ViewWidth()) / 2 + kMargin, (480 - pictures.ViewHeight()) / 2 + kMargin);
}

// All edit state is cleared before reading. `loaded` is copied even when the read fails, so a
// later Restore starts from the same empty state.
bool PictureCanvas::LoadPicture(const std::string& path) {
    items.Clear();
    pending.clear();
    history.Clear();
    typingInto = nullptr;
    mode = Mode::Idle;
    const bool read = pictures.Load(path);
    loaded = pictures;
    animation.start();
    ViewChanged();
    emit selectionChanged();
    return read;
}

// History is left alone, so the replayed edits become the base that undo cannot step past.
void PictureCanvas::Replay(const std::vector<std::unique_ptr<CPictureEdit>>& edits, bool fontsComplete) {
    for (const auto& edit : edits) {
        switch (edit->kind) {
        case EDIT_TEXT: {
            const auto& text = static_cast<const CTextEdit&>(*edit);
            // The font falls back to the current font. A parsed description wins when fonts are
            // complete; otherwise the record's own fields are used if usable.
            CaptionFont font = currentFont;
            CaptionFont own{text.faceName, text.fontHeight, text.fontWeight, text.fontItalic != 0, false, 1};
            if (fontsComplete && CaptionFont::FromDescription(text.fontDesc, own))
                font = own;
            else if (own.Usable())
                font = own;  // a project file keeps all but underline and character set
            items.AddCaption(text, font);
            break;
        }
        case EDIT_IMAGE:
            items.AddClipArt(static_cast<const CDecorationEdit&>(*edit));
            break;
        // Turns, mirrors and crops go to ApplyEdit, and only the ones it accepts join the pending
        // list. They are copied because the caller keeps ownership of `edits`.
        default:
            if (pictures.ApplyEdit(*edit))
                pending.push_back(EditedPictureFiles::CopyEdit(*edit));
        }
    }
    items.ClearSelection();
    ViewChanged();
    emit selectionChanged();
}

// Resetting the crop frame hides it. When nothing is loaded the view image stays null, and
// paintEvent then stops after the background.
void PictureCanvas::ViewChanged() {
    crop.Reset(pictures.ViewWidth(), pictures.ViewHeight());
    viewImage = QImage();
    if (pictures.Loaded()) {
        viewImage = QImage(pictures.ViewWidth(), pictures.ViewHeight(), QImage::Format_RGB32);
        viewImage.fill(Qt::black);
        QPainter painter(&viewImage);
        pictures.View().Draw2(&painter, 0, 0);
    }
    update();
}

// ---- undo

PictureCanvas::State PictureCanvas::Snapshot() const { return CanvasHistory::Capture(pending, items); }

// Called before a change. Clearing typingInto makes the next keystroke start a new undo step.
void PictureCanvas::Remember() {
    history.Push(Snapshot());
    typingInto = nullptr;
}

void PictureCanvas::Restore(State state) {
    if (state.pending.size() != pending.size()) {
        // The pending list only grows between loads, so its length tells the geometry apart.
        pictures = loaded;
        for (const auto& edit : state.pending)
            pictures.ApplyEdit(*edit);
        pending = std::move(state.pending);
        ViewChanged();
    }
    // Any drag in progress is abandoned and the selection cleared, since the restored items
    // replace the ones the pointers referred to.
    items = std::move(state.items);
    items.ClearSelection();
    typingInto = nullptr;
    mode = Mode::Idle;
    update();
    emit selectionChanged();
}

bool PictureCanvas::Undo() {
    std::optional<State> state = history.Undo(Snapshot());
    if (!state)
        return false;
    Restore(std::move(*state));
    // Reported as geometric whatever the step was, because the restore may have rebuilt the
    // pictures.
    emit edited(true);
    return true;
}

bool PictureCanvas::Redo() {
    std::optional<State> state = history.Redo(Snapshot());
    if (!state)
        return false;
    Restore(std::move(*state));
    emit edited(true);
    return true;
}

// ---- edits

void PictureCanvas::Changed(bool geometric) {
    update();
    emit edited(geometric);
}

void PictureCanvas::Record(EditKind kind) { pending.push_back(std::make_unique<CPictureEdit>(kind)); }

void PictureCanvas::Turn(EditKind kind) {
    if (!pictures.Loaded())
        return;
    Remember();
    // On failure the snapshot just pushed is dropped, so no empty undo step remains.
    if (!pictures.Apply(kind)) {
        history.DropLast();
        return;
    }
    Record(kind);
    const bool shown = crop.Shown();
    const QRect frame = crop.Frame();
    // Half turns and mirrors keep the view's size and with it the crop frame.
    if (kind == EDIT_ROTATE_LEFT90 || kind == EDIT_ROTATE_RIGHT90) {
        ViewChanged();
    } else {
        ViewChanged();
        // SetFrame re-clamps the old frame and re-applies the ratio; Show is needed because
        // ViewChanged hid it.
        crop.SetFrame(frame);
        if (shown)
            crop.Show();
    }
    Changed(true);
}

void PictureCanvas::ShowCropFrame() {
    if (!pictures.Loaded())
        return;
    crop.Show();
    update();
}

void PictureCanvas::CropToFrame() {
    if (!pictures.Loaded() || !crop.Shown())
        return;
    // The record stores exclusive right and bottom edges. A frame at left 10 with width 50 gives
    // right 60.
    const QRect f = crop.Frame();
    auto record = std::make_unique<CCropEdit>();
    record->left = f.left();
    record->top = f.top();
    record->right = f.left() + f.width();
    record->bottom = f.top() + f.height();
    Remember();
    if (!pictures.Crop(record->left, record->top, record->right, record->bottom)) {
        history.DropLast();
        return;
    }
    pending.push_back(std::move(record));
    // After the crop, the frame is reset to the new, smaller view and hidden.
    ViewChanged();
    Changed(true);
}

void PictureCanvas::SetTvRatio(bool keep, bool wide) {
    crop.SetRatio(keep, wide);
    update();
}

void PictureCanvas::AddCaption() {
    if (!pictures.Loaded())
        return;
    Remember();
    CaptionItem* caption = items.AddCaption(pictures.ViewWidth(), pictures.ViewHeight(), currentColour);
    // A null caption means nothing was added, so the snapshot is dropped.
    if (!caption) {
        history.DropLast();
        return;
    }
    caption->outline = currentOutline;
    emit selectionChanged();
    Changed(false);
}

void PictureCanvas::AddClipArt(const std::string& path) {
    if (!pictures.Loaded())
        return;
    Remember();
    if (!items.AddClipArt(path, pictures.ViewWidth(), pictures.ViewHeight())) {
        history.DropLast();
        return;
    }
    emit selectionChanged();
    Changed(false);
}

void PictureCanvas::RemoveSelected() {
    if (items.Selected().empty())
        return;
    Remember();
    items.RemoveSelected();
    emit selectionChanged();
    Changed(false);
}

void PictureCanvas::SetSelectedText(const std::string& text) {
    CaptionItem* caption = items.SoleCaption();
    if (!caption || caption->text == text)
        return;
    // Only the first change to a caption takes a snapshot. Later keystrokes share it until
    // Remember, a drag release or a restore clears typingInto.
    if (typingInto != caption) {
        Remember();
        typingInto = caption;
    }
    caption->SetText(text);
    Changed(false);
}

void PictureCanvas::ApplyFont(const CaptionFont& font) {
    // The current font changes even when no caption is selected.
    currentFont = font;
    std::vector<CaptionItem*> captions;
    for (CanvasItem* item : items.Selected())
        if (item->ItemKind() == CanvasItem::CAPTION)
            captions.push_back(static_cast<CaptionItem*>(item));
    if (captions.empty())
        return;
    // One snapshot covers every selected caption; each box is refitted after its font changes.
    Remember();
    for (CaptionItem* caption : captions) {
        caption->SetFont(font);
        caption->FitBoxToFont();
    }
    Changed(false);
}

void PictureCanvas::ApplyColour(std::uint32_t colour) {
    currentColour = colour;
    bool any = false;
    for (CanvasItem* item : items.Selected()) {
        if (item->ItemKind() != CanvasItem::CAPTION)
            continue;
        // The snapshot is taken only at the first caption, so a selection without captions adds no
        // undo step.
        if (!any)
            Remember();
        any = true;
        static_cast<CaptionItem*>(item)->colour = colour;
    }
    if (any)
        Changed(false);
}

void PictureCanvas::ApplyOutline(bool outline) {
    currentOutline = outline;
    bool any = false;
    for (CanvasItem* item : items.Selected()) {
        auto* caption = item->ItemKind() == CanvasItem::CAPTION ? static_cast<CaptionItem*>(item) : nullptr;
        // Captions that already have this outline are skipped, so an unchanged setting adds no
        // undo step.
        if (!caption || caption->outline == outline)
            continue;
        if (!any)
            Remember();
        any = true;
        caption->outline = outline;
    }
    if (any)
        Changed(false);
}

// ---- mouse

void PictureCanvas::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pictures.Loaded())
        return;
    // Widget coordinates become view coordinates. A snapshot is taken at every press but is pushed
    // on release only if the drag changed something.
    const QPoint p = event->position().toPoint() - ViewOrigin();
    pressPoint = mousePoint = p;
    dragChanged = false;
    beforeDrag = std::make_unique<State>(Snapshot());
    itemHandle = items.HandleAt(p);
    if (itemHandle != CaptionItem::Handle::None) {
        // The resize acts on the first selected item; the caption's font height and measured width
        // at the press feed ResizeFrom.
        CanvasItem* first = items.Selected().front();
        boxesAtPress = {first->box};
        if (first->ItemKind() == CanvasItem::CAPTION) {
            auto* caption = static_cast<CaptionItem*>(first);
            fontHeightAtPress = caption->font.PixelHeight();
            measuredAtPress = caption->MeasuredWidth();
        }
        mode = Mode::ResizingItem;
        return;
    }
    if (CanvasItem* hit = items.ItemAt(p)) {
        // A press on an already selected item keeps the whole selection, so all selected items
        // move together.
        if (!hit->selected)
            items.SelectOnly(hit);
        boxesAtPress.clear();
        for (CanvasItem* item : items.Selected())
            boxesAtPress.push_back(item->box);
        mode = Mode::MovingItems;
        emit selectionChanged();
        update();
        return;
    }
    cropGrip = crop.GripAt(p);
    if (cropGrip != CropFrame::Grip::None) {
        frameAtPress = crop.Frame();
        mode = cropGrip == CropFrame::Grip::Move ? Mode::MovingCrop : Mode::ResizingCrop;
        return;
    }
    // A press on empty view clears the selection and starts a rubber band.
    items.ClearSelection();
    mode = Mode::Selecting;
    emit selectionChanged();
    update();
}

void PictureCanvas::ShowCursorFor(QPoint p) {
    Qt::CursorShape shape = Qt::ArrowCursor;
    // Tests in the same order as mousePressEvent, so the cursor matches what a press would take.
    switch (items.HandleAt(p)) {
    case CaptionItem::Handle::Right:
        shape = Qt::SizeHorCursor;
        break;
    case CaptionItem::Handle::Bottom:
        shape = Qt::SizeVerCursor;
        break;
    case CaptionItem::Handle::BottomRight:
        shape = Qt::SizeFDiagCursor;
        break;
    case CaptionItem::Handle::None:
        if (items.ItemAt(p)) {
            shape = Qt::SizeAllCursor;
            break;
        }
        switch (crop.GripAt(p)) {
        case CropFrame::Grip::Move:
            shape = Qt::SizeAllCursor;
            break;
        case CropFrame::Grip::TopLeft:
        case CropFrame::Grip::BottomRight:
            shape = Qt::SizeFDiagCursor;
            break;
        case CropFrame::Grip::TopRight:
        case CropFrame::Grip::BottomLeft:
            shape = Qt::SizeBDiagCursor;
            break;
        case CropFrame::Grip::None:
            break;
        }
    }
    setCursor(shape);
}

void PictureCanvas::keyPressEvent(QKeyEvent* event) {
    const int step = event->modifiers() & Qt::ShiftModifier ? 10 : 1;
    QPoint delta;
    switch (event->key()) {
    case Qt::Key_Left:
        delta = {-step, 0};
        break;
    case Qt::Key_Right:
        delta = {step, 0};
        break;
    case Qt::Key_Up:
        delta = {0, -step};
        break;
    case Qt::Key_Down:
        delta = {0, step};
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // With nothing selected, arrow keys go to QWidget's default handling.
    if (items.Selected().empty()) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Each key press is its own undo step, moving the boxes from where they were before it.
    Remember();
    std::vector<QRect> before;
    for (CanvasItem* item : items.Selected())
        before.push_back(item->box);
    items.MoveSelected(before, delta, pictures.ViewWidth(), pictures.ViewHeight());
    Changed(false);
}

void PictureCanvas::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint() - ViewOrigin();
    if (mode == Mode::Idle) {
        if (pictures.Loaded())
            ShowCursorFor(p);
        return;
    }
    mousePoint = p;
    switch (mode) {
    case Mode::MovingItems:
        // The boxes move by the total offset from the press. A drag that ends back at the press
        // point leaves dragChanged false.
        items.MoveSelected(boxesAtPress, p - pressPoint, pictures.ViewWidth(), pictures.ViewHeight());
        dragChanged = dragChanged || p != pressPoint;
        break;
    case Mode::ResizingItem: {
        CanvasItem* first = items.Selected().front();
        if (first->ItemKind() == CanvasItem::CAPTION) {
            static_cast<CaptionItem*>(first)->ResizeFrom(itemHandle, boxesAtPress.front(), fontHeightAtPress,
                                                          measuredAtPress, p);
        } else {
            // Clip-art keeps its top-left corner, and the dragged edges follow the mouse with at
            // least 1 pixel. A Right drag on (10, 10, 60 × 60) to x = 100 gives width 90.
            const QRect& b = boxesAtPress.front();
            const bool wider = itemHandle != CaptionItem::Handle::Bottom;
            const bool taller = itemHandle != CaptionItem::Handle::Right;
            first->box = QRect(b.left(), b.top(), wider ? std::max(1, p.x() - b.left()) : b.width(),
                               taller ? std::max(1, p.y() - b.top()) : b.height());
        }
        // Any resize move counts as a change, even one that returns to the starting size.
        dragChanged = true;
        break;
    }
    case Mode::MovingCrop:
    case Mode::ResizingCrop:
        // Crop drags never set dragChanged, because the crop frame is not part of a snapshot.
        crop.Drag(cropGrip, frameAtPress, pressPoint, p);
        break;
    default:
        break;
    }
    update();
}

void PictureCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || mode == Mode::Idle)
        return;
    if (mode == Mode::Selecting) {
        // Normalising makes a rubber band work in any drag direction.
        items.SelectTouching(QRect(pressPoint, mousePoint).normalized());
        emit selectionChanged();
    }
    if (dragChanged && beforeDrag) {
        // The state from the press becomes the undo step, so a whole drag undoes at once.
        history.Push(std::move(*beforeDrag));
        typingInto = nullptr;
        if (mode == Mode::ResizingItem)
            emit selectionChanged();
        emit edited(false);
    }
    beforeDrag.reset();
    mode = Mode::Idle;
    update();
}

// ---- drawing

void PictureCanvas::paintEvent(QPaintEvent*) {
    // Paint order: window background, hatched area, view image, then items clipped to the area,
    // crop frame, selection marks and rubber band.
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const QRect area((width() - kAreaWidth) / 2, (height() - kAreaHeight) / 2, kAreaWidth, kAreaHeight);
    painter.fillRect(area, QBrush(palette().mid().color(), Qt::BDiagPattern));
    if (viewImage.isNull())
        return;
    const QPoint origin = ViewOrigin();
    painter.drawImage(origin, viewImage);
    painter.save();
    // Items that stick out of the view may show in the margin but not beyond the area.
    painter.setClipRect(area);
    for (CanvasItem* item : items.Shown())
        item->Draw(painter, origin);
    painter.restore();
    if (crop.Shown())
        CanvasDrawing::CropFrame(painter, QRect(origin, QSize(pictures.ViewWidth(), pictures.ViewHeight())),
                                 crop.Frame().translated(origin), dashPhase);
    CanvasDrawing::Selection(painter, items, origin);
    if (mode == Mode::Selecting) {
        painter.setPen(QPen(palette().highlight().color(), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(pressPoint, mousePoint).normalized().translated(origin));
    }
}
