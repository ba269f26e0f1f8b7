/*
 * Shows a slideshow's audio tracks as a four-column, single-selection tree whose column widths are
 * shares of 64. Tracks with a missing or substituted file are greyed, get a warning icon and carry
 * an explanatory tooltip. MusicCommands edits the rows through SelectRow, RemoveRow, MoveRow and
 * RefreshStarts, which keep the selection on the affected row.
 */
#include "ui/music/MusicList.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>

#include <array>
#include <filesystem>

#include "model/CSlideshow.h"
#include "ui/widgets/ColumnShares.h"

namespace {

struct Column {
    const char* title;
    // The shares add up to 64: 4 + 30 + 15 + 15.
    int share;  // of 64
};

constexpr std::array<Column, 4> kColumns{{
    {"Index", 4},
    {"File Name", 30},
    {"Track Start", 15},
    {"Track Duration", 15},
}};

QString Text(const std::string& text) { return QString::fromStdString(text); }

void MarkMissing(QTreeWidgetItem* row, const CAudioTrack& track, const QIcon& warning) {
    // When chosenPath equals sourcePath, the source itself is missing. Otherwise a substitute was
    // chosen when the project was opened, and the tip names chosenPath.
    const QString tip =
        track.chosenPath == track.sourcePath
            ? QString("The file %1 is missing: this track cannot be played or produced.").arg(Text(track.sourcePath))
            : QString("The file %1 was missing when the project was opened: the default music plays in its place.")
                  .arg(Text(track.chosenPath));
    row->setText(MusicList::COLUMN_FILE_NAME, Text(track.fileName) + " (missing)");
    row->setIcon(MusicList::COLUMN_FILE_NAME, warning);
    for (int column = 0; column < int(kColumns.size()); ++column) {
        // Every column gets the disabled text brush and the same tooltip.
        row->setForeground(column, QPalette().brush(QPalette::Disabled, QPalette::Text));
        row->setToolTip(column, tip);
    }
}

}  // namespace

MusicList::MusicList(QWidget* parent) : QTreeWidget(parent) {
    setObjectName("MusicList");
    setAccessibleName("Music list");
    setProperty("controlId", 1324);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    SetUpShareColumns(*this, kColumns);
}

bool MusicList::TrackMissing(const CAudioTrack& track) {
    std::error_code error;
    // A substituted path counts as missing even if the source exists. The error_code overload
    // keeps exists from throwing, and it returns false when an error occurs.
    return track.chosenPath != track.sourcePath || !std::filesystem::exists(track.sourcePath, error);
}

void MusicList::Fill(const CSlideshow* slideshow) {
    clear();
    // A null slideshow leaves the list empty.
    if (!slideshow)
        return;
    const QIcon warning = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    QList<QTreeWidgetItem*> rows;
    for (int i = 0; i < slideshow->AudioTrackCount(); ++i) {
        const CAudioTrack& track = slideshow->AudioTrack(i);
        auto* row = new QTreeWidgetItem(
            {QString::asprintf("%d", i), Text(track.fileName), Text(track.startText), Text(track.durationText)});
        if (TrackMissing(track))
            MarkMissing(row, track, warning);
        rows.append(row);
    }
    addTopLevelItems(rows);
}

int MusicList::SelectedRow() const {
    const QModelIndexList rows = selectionModel()->selectedRows();
    // With single selection there is at most one selected row; -1 means none.
    return rows.isEmpty() ? -1 : rows.front().row();
}

void MusicList::SelectRow(int row) {
    clearSelection();
    if (QTreeWidgetItem* item = topLevelItem(row)) {
        item->setSelected(true);
        // The Current flag moves the current item without changing the selection again.
        setCurrentItem(item, 0, QItemSelectionModel::Current);
    }
}

// takeTopLevelItem returns null for an out-of-range row, and deleting null does nothing.
void MusicList::RemoveRow(int row) { delete takeTopLevelItem(row); }

void MusicList::MoveRow(int from, int to) {
    if (from < 0 || to < 0 || from >= topLevelItemCount() || to >= topLevelItemCount())
        return;
    QTreeWidgetItem* item = takeTopLevelItem(from);
    insertTopLevelItem(to, item);
    SelectRow(to);
}

void MusicList::RefreshStarts(const CSlideshow& slideshow) {
    // Only the start column is rewritten, for as many rows as both the list and the slideshow
    // have.
    for (int i = 0; i < topLevelItemCount() && i < slideshow.AudioTrackCount(); ++i)
        topLevelItem(i)->setText(COLUMN_START, Text(slideshow.AudioTrack(i).startText));
}

void MusicList::resizeEvent(QResizeEvent* event) {
    QTreeWidget::resizeEvent(event);
    // The shares are applied after the base resize, so the widths follow the new size.
    SizeColumns();
}

void MusicList::SizeColumns() { ShareColumnWidths(*this, kColumns); }
