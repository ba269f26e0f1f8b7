/*
 * Shows one slideshow as a grid of thumbnails. LoadSlideshow and AppendFrom add items with a
 * placeholder image at once, then start a ThumbnailLoader run. Each thumbnail the loader thread
 * makes is queued to the window thread as ThumbnailMade, which applies it only while `run` and
 * `shown` still match the run that made it. A press on a selected item arms a drag in the private
 * format. Dropping it on an item calls DropOn, which moves the pictures through CSlideshowEditor
 * and lets Relabel carry the old icons along. Files dropped from outside are split into files and
 * folders and reported after the drop returns.
 */
#include "ui/editor/ThumbnailListCtrl.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>

#include <algorithm>
#include <unordered_map>

#include "model/CProject.h"
#include "model/CSlideshowEditor.h"
#include "model/PictureFiles.h"
#include "ui/editor/DragAutoScroller.h"
#include "ui/editor/ThumbnailDragData.h"
#include "ui/editor/ThumbnailMaker.h"
#include "ui/widgets/Notifications.h"
#include "ui/widgets/WaitCursor.h"

namespace {

// The grid is 35 pixels taller when file names are shown under the thumbnails.
constexpr QSize kSpacingWithNames{96, 110};
constexpr QSize kSpacingWithoutNames{96, 75};

}  // namespace

ThumbnailListCtrl::ThumbnailListCtrl(CProject& owner, Notifications& notices, QWidget* parent)
    : QListWidget(parent), project(owner), notifications(notices) {
    setObjectName("ThumbnailList");
    setAccessibleName("Pictures");
    setViewMode(QListView::IconMode);
    // Static keeps the base list from moving items itself; reordering goes only through DropOn.
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setUniformItemSizes(true);
    // Thousands of items are laid out a hundred at a time, so the window never waits for all.
    setLayoutMode(QListView::Batched);
    setBatchSize(100);
    setIconSize(kThumbnailSize);
    setGridSize(kSpacingWithNames);
    setWordWrap(false);
    setTextElideMode(Qt::ElideMiddle);
    setDragEnabled(false);  // the list runs its own drag with the private format
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(false);
    scroller = new DragAutoScroller(*this);
}

// The loader thread calls back into this object, so it has to end before the list is destroyed.
ThumbnailListCtrl::~ThumbnailListCtrl() { StopLoadingQuietly(); }

void ThumbnailListCtrl::StopLoadingQuietly() {
    loader.StopAndJoin();
    // Raising the run number drops any thumbnails still queued from the ended run.
    ++run;
}

QImage ThumbnailListCtrl::Placeholder() const {
    // Falls back to a plain white image of thumbnail size when the project's default image cannot
    // be made.
    if (auto image = ThumbnailMaker::Make(project.paths.defaultImage, kThumbnailSize))
        return *image;
    QImage white(kThumbnailSize, QImage::Format_RGB32);
    white.fill(Qt::white);
    return white;
}

QString ThumbnailListCtrl::Label(const CSlideshow& slideshow, int index) const {
    // With names hidden the label is empty; the tool tip still carries the file name.
    return showNames ? QString::fromStdString(slideshow.Picture(index).fileName) : QString();
}

void ThumbnailListCtrl::LoadSlideshow(CSlideshow& slideshow) {
    // Does nothing while a loader is busy or stopping, so callers stop it first.
    if (!LoaderIdle())
        return;
    WaitCursor wait;
    ClearItems();
    shown = &slideshow;
    AddPlaceholderItems(slideshow, 0);
    StartLoader(slideshow, 0);
}

void ThumbnailListCtrl::AppendFrom(CSlideshow& slideshow, int first) {
    if (!LoaderIdle())
        return;
    if (shown != &slideshow) {
        LoadSlideshow(slideshow);
        return;
    }
    // Keeps items before `first` and rebuilds the rest. With 10 items and first 8, items 9 and 8
    // are deleted, and placeholders are added from 8 to the slideshow's end.
    while (count() > first)
        delete takeItem(count() - 1);
    AddPlaceholderItems(slideshow, first);
    StartLoader(slideshow, first);
}

void ThumbnailListCtrl::AddPlaceholderItems(const CSlideshow& slideshow, int first) {
    // One icon is made and shared by every new item.
    const QIcon placeholder(QPixmap::fromImage(Placeholder()));
    setUpdatesEnabled(false);
    for (int i = first; i < slideshow.PictureCount(); ++i) {
        auto* item = new QListWidgetItem(placeholder, Label(slideshow, i));
        item->setToolTip(QString::fromStdString(slideshow.Picture(i).fileName));
        addItem(item);
    }
    setUpdatesEnabled(true);
}

void ThumbnailListCtrl::StartLoader(CSlideshow& slideshow, int first) {
    // Each run gets a new number, which the queued results carry so that ThumbnailMade can tell
    // old results from new.
    const int thisRun = ++run;
    const int slideshowIndex = slideshow.index;
    CSlideshow* target = &slideshow;
    loader.Start(
        slideshow, first, kThumbnailSize,
        [this, thisRun, target](int index, const QImage& thumbnail) {
            // Runs on the loader thread. It reads the picture's address while the slideshow cannot
            // change, then copies the image into a call queued to the window thread.
            const CPictureItem* picture = &target->Picture(index);
            QMetaObject::invokeMethod(
                this,
                [this, thisRun, target, index, picture, thumbnail] {
                    ThumbnailMade(thisRun, target, index, picture, thumbnail);
                },
                Qt::QueuedConnection);
        },
        [this, slideshowIndex, target] { emit notifications.thumbnailsReady(slideshowIndex, target->PictureCount()); });
}

void ThumbnailListCtrl::ThumbnailMade(int thumbnailRun, CSlideshow* slideshow, int index, const CPictureItem* picture,
                                      const QImage& thumbnail) {
    // Results from an older run, or for a slideshow no longer shown, are dropped.
    if (thumbnailRun != run || slideshow != shown)
        return;
    // The picture may have moved (or gone) since the loader read it; the pointer is only compared.
    if (index >= slideshow->PictureCount() || &slideshow->Picture(index) != picture) {
        index = -1;
        // Searches for the picture by address, keeping the last match. A picture that has gone
        // leaves -1 and is skipped.
        for (int i = 0; i < slideshow->PictureCount(); ++i)
            if (&slideshow->Picture(i) == picture)
                index = i;
    }
    if (index < 0 || index >= count())
        return;
    // The thumbnail is kept in the picture as well as in the item.
    slideshow->Picture(index).thumbnail = thumbnail;
    item(index)->setIcon(QIcon(QPixmap::fromImage(thumbnail)));
}

void ThumbnailListCtrl::StopLoading() {
    // While it waits, queued thumbnails of the current run can still be applied, because the run
    // number changes only after it returns.
    loader.StopLoading();
    ++run;  // what the stopped run still has in the queue belongs to the old list
}

void ThumbnailListCtrl::ClearItems() {
    clear();
    shown = nullptr;
    // The mark pointed at an item that no longer exists.
    insertionMark = -1;
}

void ThumbnailListCtrl::RefreshItem(CSlideshow& slideshow, int index) {
    // The loader must be idle, because this rewrites a picture that the loader thread reads.
    if (!LoaderIdle() || index < 0 || index >= slideshow.PictureCount() || index >= count())
        return;
    CPictureItem& picture = slideshow.Picture(index);
    PictureFiles::MakeThumbnail(picture, 1, true);
    item(index)->setIcon(QIcon(QPixmap::fromImage(picture.thumbnail)));
}

std::vector<int> ThumbnailListCtrl::SelectedIndices() const {
    std::vector<int> indexes;
    for (const QModelIndex& index : selectionModel()->selectedIndexes())
        indexes.push_back(index.row());
    // Indexes come in selection order, so they are sorted ascending.
    std::sort(indexes.begin(), indexes.end());
    return indexes;
}

void ThumbnailListCtrl::MoveSelectedUp() { MoveSelected(true); }

void ThumbnailListCtrl::MoveSelectedDown() { MoveSelected(false); }

void ThumbnailListCtrl::MoveSelected(bool up) {
    const std::vector<int> selected = SelectedIndices();
    // Works only on a single selected picture.
    if (selected.size() != 1)
        return;
    const int from = selected.front();
    const int to = up ? from - 1 : from + 1;
    if (to < 0 || to >= count())
        return;
    // Only the two items trade icon, text and tip; this method leaves the slideshow's order alone.
    // The selection follows the moved picture.
    QListWidgetItem* moving = item(from);
    QListWidgetItem* neighbour = item(to);
    const QIcon icon = moving->icon();
    const QString text = moving->text(), tip = moving->toolTip();
    moving->setIcon(neighbour->icon());
    moving->setText(neighbour->text());
    moving->setToolTip(neighbour->toolTip());
    neighbour->setIcon(icon);
    neighbour->setText(text);
    neighbour->setToolTip(tip);
    clearSelection();
    neighbour->setSelected(true);
    setCurrentItem(neighbour, QItemSelectionModel::Current);
}

void ThumbnailListCtrl::RemoveSelected(CSlideshow& slideshow) {
    const std::vector<int> selected = SelectedIndices();
    if (selected.empty())
        return;
    // The slideshow loses the pictures first. Items are then deleted from the highest index down,
    // so lower indexes stay valid: for {2, 5}, item 5 goes before item 2.
    CSlideshowEditor(project, slideshow).RemovePictures(selected);
    setUpdatesEnabled(false);
    for (auto it = selected.rbegin(); it != selected.rend(); ++it)
        if (*it < count())
            delete takeItem(*it);
    setUpdatesEnabled(true);
    clearSelection();
}

void ThumbnailListCtrl::SetShowNames(bool show) {
    showNames = show;
    // Only the grid and later labels change; existing items keep their text until they are
    // relabelled or reloaded.
    setGridSize(show ? kSpacingWithNames : kSpacingWithoutNames);
}

void ThumbnailListCtrl::Relabel(const CSlideshow& slideshow, const std::vector<const CPictureItem*>& order,
                                const std::vector<QIcon>& icons, int first, int last) {
    // Maps each picture's address to its place before the move, so each item takes the icon of the
    // picture now at its place. For example, with A, B, C reordered to C, A, B, item 0 gets the
    // old icons[2]. A picture not in the map keeps its item's icon.
    std::unordered_map<const CPictureItem*, int> oldPlace;
    for (int i = 0; i < int(order.size()); ++i)
        oldPlace[order[i]] = i;
    for (int i = std::max(0, first); i <= last && i < count() && i < slideshow.PictureCount(); ++i) {
        const auto found = oldPlace.find(&slideshow.Picture(i));
        if (found != oldPlace.end())
            item(i)->setIcon(icons[found->second]);
        item(i)->setText(Label(slideshow, i));
        item(i)->setToolTip(QString::fromStdString(slideshow.Picture(i).fileName));
    }
}

bool ThumbnailListCtrl::DropOn(const std::vector<int>& indexes, int target) {
    if (!shown || !LoaderIdle() || target < 0 || target >= count() || indexes.empty() ||
        std::find(indexes.begin(), indexes.end(), target) != indexes.end())
        return false;
    CSlideshow& slideshow = *shown;
    // Addresses and icons are captured before the move, for Relabel.
    std::vector<const CPictureItem*> order;
    std::vector<QIcon> icons;
    for (int i = 0; i < slideshow.PictureCount() && i < count(); ++i) {
        order.push_back(&slideshow.Picture(i));
        icons.push_back(item(i)->icon());
    }
    std::vector<int> moved = indexes;
    // A negative result means nothing moved. Afterwards `moved` is used, as MovePictures leaves
    // it, to select the moved pictures.
    if (CSlideshowEditor(project, slideshow).MovePictures(moved, target, true) < 0)
        return false;
    const auto [low, high] = std::minmax_element(indexes.begin(), indexes.end());
    setUpdatesEnabled(false);
    // Only rows between the lowest index and the target can change. Moving {5, 6} onto item 2
    // relabels rows 2 to 6.
    Relabel(slideshow, order, icons, std::min(*low, target), std::max(*high, target));
    clearSelection();
    for (const int index : moved)
        if (index >= 0 && index < count())
            item(index)->setSelected(true);
    setUpdatesEnabled(true);
    return true;
}

void ThumbnailListCtrl::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
        return;
    }
    if (event->key() == Qt::Key_Delete) {
        // The list does not delete anything itself; whoever handles the signal does.
        emit deleteWanted();
        return;
    }
    QListWidget::keyPressEvent(event);
}

void ThumbnailListCtrl::mousePressEvent(QMouseEvent* event) {
    QListWidgetItem* pressed = itemAt(event->position().toPoint());
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier));
    // A plain left press on an item that is already selected skips the base class, so a multiple
    // selection survives to be dragged. A press anywhere else selects through the base class and
    // arms nothing, so a drag starts only from items already selected.
    if (event->button() == Qt::LeftButton && pressed && pressed->isSelected() && plain) {
        dragState = DRAG_ARMED;
        return;  // keep the selection for the drag
    }
    QListWidget::mousePressEvent(event);
}

void ThumbnailListCtrl::mouseMoveEvent(QMouseEvent* event) {
    // The first move with the left button held starts the drag.
    if (dragState == DRAG_ARMED && (event->buttons() & Qt::LeftButton)) {
        StartDrag();
        return;
    }
    QListWidget::mouseMoveEvent(event);
}

void ThumbnailListCtrl::mouseReleaseEvent(QMouseEvent* event) {
    // After a drag, StartDrag has already reset the state, so only a press released without moving
    // gets here.
    if (dragState == DRAG_ARMED) {
        dragState = DRAG_IDLE;
        // A click on a selected item without dragging selects it alone, as a list does.
        if (QListWidgetItem* released = itemAt(event->position().toPoint())) {
            clearSelection();
            released->setSelected(true);
            setCurrentItem(released, QItemSelectionModel::Current);
        }
        return;
    }
    QListWidget::mouseReleaseEvent(event);
}

void ThumbnailListCtrl::StartDrag() {
    dragState = DRAG_DRAGGING;
    auto* drag = new QDrag(this);
    drag->setMimeData(ThumbnailDragData::MimeData(SelectedIndices()));
    if (QListWidgetItem* current = currentItem())
        drag->setPixmap(current->icon().pixmap(kThumbnailSize / 2));
    // exec blocks until the drop ends. The drop itself is handled in dropEvent, so the state is
    // reset only afterwards.
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
    dragState = DRAG_IDLE;
}

void ThumbnailListCtrl::contextMenuEvent(QContextMenuEvent* event) {
    QListWidgetItem* clicked = itemAt(event->pos());
    // A right click on empty space shows no menu.
    if (!clicked)
        return;
    // A click on an unselected item selects it alone; a click on a selected item keeps the whole
    // selection for the menu.
    if (!clicked->isSelected()) {
        clearSelection();
        clicked->setSelected(true);
        setCurrentItem(clicked, QItemSelectionModel::Current);
    }
    emit popupWanted(event->globalPos());
}

void ThumbnailListCtrl::dragEnterEvent(QDragEnterEvent* event) {
    const QMimeData* mime = event->mimeData();
    // Indexes from another list of pictures would mean other pictures here.
    const bool foreignList = event->source() != nullptr && event->source() != this;
    // The private format is accepted from this list or from outside the program (no source). Any
    // drag carrying URLs is taken as a copy.
    if (mime->hasFormat(ThumbnailDragData::kMimeType) && !foreignList) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else if (mime->hasUrls()) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void ThumbnailListCtrl::dragMoveEvent(QDragMoveEvent* event) {
    const bool ours = event->mimeData()->hasFormat(ThumbnailDragData::kMimeType);
    if (!ours && !event->mimeData()->hasUrls()) {
        event->ignore();
        return;
    }
    event->setDropAction(ours ? Qt::MoveAction : Qt::CopyAction);
    event->accept();
    if (ours) {
        const QPoint at = event->position().toPoint();
        const QModelIndex under = indexAt(at);
        // The mark follows the item under the pointer, and the viewport repaints only when the
        // mark changes. Drags of outside files show no mark and do not scroll.
        const int mark = under.isValid() ? under.row() : -1;
        if (mark != insertionMark) {
            insertionMark = mark;
            viewport()->update();
        }
        scroller->DraggedAt(at.y());
    }
}

void ThumbnailListCtrl::dragLeaveEvent(QDragLeaveEvent* event) {
    // Leaving the list clears the mark and stops any automatic scrolling.
    insertionMark = -1;
    scroller->Stop();
    viewport()->update();
    QListWidget::dragLeaveEvent(event);
}

void ThumbnailListCtrl::dropEvent(QDropEvent* event) {
    scroller->Stop();
    insertionMark = -1;
    viewport()->update();
    const QMimeData* mime = event->mimeData();
    if (mime->hasFormat(ThumbnailDragData::kMimeType)) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
        const QModelIndex under = indexAt(event->position().toPoint());
        // A drop between or after items is accepted but moves nothing.
        if (under.isValid())
            DropOn(ThumbnailDragData::Decode(mime->data(ThumbnailDragData::kMimeType)), under.row());
        return;
    }
    if (!mime->hasUrls())
        return;
    QStringList files, folders;
    for (const QUrl& url : mime->urls()) {
        // Only local files and folders are kept; other URLs are skipped.
        if (!url.isLocalFile())
            continue;
        const QFileInfo info(url.toLocalFile());
        (info.isDir() ? folders : files).append(info.absoluteFilePath());
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // The file manager waits for the drop to return; the work and its messages come after it.
    QMetaObject::invokeMethod(this, [this, files, folders] { emit filesDropped(files, folders); },
                              Qt::QueuedConnection);
}

void ThumbnailListCtrl::paintEvent(QPaintEvent* event) {
    QListWidget::paintEvent(event);
    if (insertionMark < 0 || insertionMark >= count())
        return;
    // Draws a bar 3 pixels wide in the highlight colour just left of the marked item, where the
    // dropped pictures will go.
    const QRect box = visualItemRect(item(insertionMark));
    QPainter painter(viewport());
    painter.fillRect(QRect(box.left() - 2, box.top(), 3, box.height()), palette().color(QPalette::Highlight));
}
