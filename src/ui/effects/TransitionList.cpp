/*
 * Shows the catalogue's transitions as a wrapping icon list, one item per row with its cover,
 * single selection and drag only. The covers passed to Fill must be in catalogue order. The mouse
 * and key overrides emit previewWanted after the base class has updated the selection. startDrag
 * packs the selected row with TransitionDragData.
 */
#include "ui/effects/TransitionList.h"

#include <QDrag>
#include <QKeyEvent>
#include <QMouseEvent>

#include "model/CTransitionCatalogue.h"
#include "ui/effects/TransitionCovers.h"
#include "ui/imageline/TransitionDragData.h"

TransitionList::TransitionList(QWidget* parent) : QListWidget(parent) {
    setViewMode(QListView::IconMode);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setWrapping(true);
    setIconSize(TransitionCovers::kItemSize);
    setWordWrap(true);  // "Diagonal sweep" takes two lines rather than an ellipsis
    // Each grid cell is the cover plus 22 wide and 34 tall: 102x94 for the 80x60 item, room for a
    // two-line caption.
    setGridSize(TransitionCovers::kItemSize + QSize(22, 34));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
}

void TransitionList::Fill(const CTransitionCatalogue& catalogue, const std::vector<QImage>& covers) {
    clear();
    for (int row = 0; row < catalogue.EntryCount(); ++row) {
        const std::string_view name = TransitionTypeOf(TypeOfCatalogueRow(row)).name;
        auto* item = new QListWidgetItem(QString::fromUtf8(name.data(), qsizetype(name.size())), this);
        // Rows beyond the covers given get no icon.
        if (row < int(covers.size()))
            item->setIcon(QIcon(QPixmap::fromImage(covers[row])));
        item->setToolTip(item->text());
    }
}

int TransitionList::SelectedRow() const {
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.front());
}

void TransitionList::mouseReleaseEvent(QMouseEvent* event) {
    // The base class selects first, so SelectedRow already returns the clicked item; a release
    // over empty space asks for nothing.
    QListWidget::mouseReleaseEvent(event);
    const bool previewButton = event->button() == Qt::LeftButton || event->button() == Qt::RightButton;
    if (previewButton && itemAt(event->position().toPoint()))
        emit previewWanted();
}

void TransitionList::keyPressEvent(QKeyEvent* event) {
    // Every arrow key asks for a preview after the base class moves the selection, even at an edge
    // where the selection stays.
    QListWidget::keyPressEvent(event);
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        emit previewWanted();
        break;
    default:
        break;
    }
}

// The drag carries the selected row, not necessarily the pressed item, and nothing starts with no
// selection; copy is the default action.
void TransitionList::startDrag(Qt::DropActions) {
    const int selected = SelectedRow();
    if (selected < 0)
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(TransitionDragData::MimeData(selected));
    drag->setPixmap(item(selected)->icon().pixmap(iconSize()));
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
}
