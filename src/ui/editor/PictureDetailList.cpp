/*
 * Shows a slideshow's pictures as a table with several columns, one top-level row per picture. The
 * column table gives each header its title, width share and alignment. The constructor applies
 * them, resizeEvent spreads the widths again, and Fill builds every row through FillRow. MoveRow
 * and SelectRow keep the table in step after the slideshow's order changes, rewriting rows from
 * the slideshow instead of moving items.
 */
#include "ui/editor/PictureDetailList.h"

#include <QHeaderView>
#include <QMimeDatabase>
#include <QScrollBar>
#include <QStyle>

#include <array>
#include <ctime>

#include "model/CSlideshow.h"
#include "model/ImageEffect.h"
#include "ui/widgets/ColumnShares.h"

namespace {

struct Column {
    const char* title;
    int share;  // of 64
    Qt::Alignment alignment;
};

// The seven shares add up to 64, so FileName's 16 is a quarter of the total. FillRow's text array
// follows this order, so a column added here needs a matching text there.
constexpr std::array<Column, 7> kColumns{{
    {"FileName", 16, Qt::AlignLeft},
    {"Size", 6, Qt::AlignLeft},
    {"Time", 8, Qt::AlignRight},
    {"Type", 8, Qt::AlignLeft},
    {"Duration", 6, Qt::AlignLeft},
    {"Transition Effect", 10, Qt::AlignLeft},
    {"Image Effect", 10, Qt::AlignLeft},
}};

// Formats a file time in local time as month name, day and clock time, with no year. strftime
// follows the C locale, so its bytes are read as local 8-bit text.
QString FileTimeText(std::time_t time) {
    std::tm local{};
    localtime_r(&time, &local);
    char text[64] = {};
    std::strftime(text, sizeof text, "%B %d %H:%M:%S", &local);
    return QString::fromLocal8Bit(text);
}

}  // namespace

PictureDetailList::PictureDetailList(QWidget* parent) : QTreeWidget(parent) {
    setObjectName("PictureDetailList");
    setAccessibleName("Picture details");
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    SetUpShareColumns(*this, kColumns);
    for (int i = 0; i < int(kColumns.size()); ++i)
        headerItem()->setTextAlignment(i, kColumns[i].alignment | Qt::AlignVCenter);
}

void PictureDetailList::Fill(const CSlideshow& slideshow) {
    // Updates stay off while the old rows are cleared and the new ones are built, and all rows are
    // added in one call. An empty slideshow leaves an empty table.
    setUpdatesEnabled(false);
    clear();
    QList<QTreeWidgetItem*> rows;
    for (int i = 0; i < slideshow.PictureCount(); ++i) {
        auto* row = new QTreeWidgetItem;
        FillRow(row, slideshow, i);
        rows.append(row);
    }
    addTopLevelItems(rows);
    setUpdatesEnabled(true);
}

void PictureDetailList::FillRow(QTreeWidgetItem* row, const CSlideshow& slideshow, int index) const {
    // Built once and kept for every later call. MatchExtension picks the type from the file name
    // alone, so no picture file is opened.
    static const QMimeDatabase mimeTypes;
    const CPictureItem& picture = slideshow.Picture(index);
    const QMimeType type = mimeTypes.mimeTypeForFile(QString::fromStdString(picture.originalFile),
                                                     QMimeDatabase::MatchExtension);
    const QIcon fallback = style()->standardIcon(QStyle::SP_FileIcon);
    const CEffectSetting& effect = picture.setting.effect;
    // One text per column, in kColumns order. A picture without a transition gets an empty cell,
    // and 5 display seconds read "5sec.".
    const QString texts[] = {
        QString::fromStdString(picture.fileName),
        QString::fromStdString(picture.sizeText),
        FileTimeText(picture.fileTime),
        QString::fromStdString(picture.typeName),
        QString::asprintf("%dsec.", effect.displaySeconds),
        effect.transition ? QString::fromUtf8(effect.transition->Info().name.data(),
                                              qsizetype(effect.transition->Info().name.size()))
                          : QString(),
        QString::fromUtf8(EffectName(effect.effectId).data(), qsizetype(EffectName(effect.effectId).size())),
    };
    for (int column = 0; column < int(kColumns.size()); ++column) {
        row->setText(column, texts[column]);
        row->setTextAlignment(column, kColumns[column].alignment | Qt::AlignVCenter);
    }
    // The icon falls back from the type's own theme icon to its generic theme icon, and then to
    // the style's plain file icon.
    row->setIcon(0, QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName(), fallback)));
}

void PictureDetailList::MoveRow(const CSlideshow& slideshow, int from, int to) {
    // Indexes out of range change nothing. Both rows are rewritten from the slideshow, so the
    // slideshow must already hold the new order.
    if (from < 0 || to < 0 || from >= topLevelItemCount() || to >= topLevelItemCount())
        return;
    FillRow(topLevelItem(from), slideshow, from);
    FillRow(topLevelItem(to), slideshow, to);
    SelectRow(to);
}

int PictureDetailList::FirstSelectedRow() const {
    int first = -1;
    // selectedRows comes in selection order, not row order, so the smallest row is kept. With
    // nothing selected the result stays -1.
    for (const QModelIndex& index : selectionModel()->selectedRows())
        if (first < 0 || index.row() < first)
            first = index.row();
    return first;
}

void PictureDetailList::SelectRow(int row) {
    clearSelection();
    // A row past the end gives no item and leaves nothing selected. Current moves the focus mark
    // without touching the selection.
    if (QTreeWidgetItem* item = topLevelItem(row)) {
        item->setSelected(true);
        setCurrentItem(item, 0, QItemSelectionModel::Current);
    }
}

void PictureDetailList::resizeEvent(QResizeEvent* event) {
    // The base class handles the resize first, so the widths are shared out over the new size.
    QTreeWidget::resizeEvent(event);
    SizeColumns();
}

void PictureDetailList::SizeColumns() { ShareColumnWidths(*this, kColumns); }
