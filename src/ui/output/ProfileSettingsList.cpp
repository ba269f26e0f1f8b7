/*
 * Shows an output profile's parameters as a two-column table: bold heading rows, and one row per
 * parameter whose value is either fixed text or a drop-down of the parameter's entries. Fill
 * rebuilds every row from kRows. Values reads the chosen texts back by parameter number through
 * RowOf and ValueBox. A user's pick in any drop-down is relayed as valueChosen. On each resize the
 * item column keeps a fixed share of the width, and the value column takes the rest.
 */
#include "ui/output/ProfileSettingsList.h"

#include <iterator>

#include <QAbstractButton>
#include <QComboBox>
#include <QHeaderView>

namespace {

struct Row {
    const char* item;
    int param;  // 0 for a heading
};

// Table order is display order; RowOf finds a parameter's row here, so a parameter number absent
// from the table reads back empty.
constexpr Row kRows[] = {
    {"  Video", 0},
    {"  Video Codec", PARAM_VIDEO_CODEC},
    {"  Video Size", PARAM_VIDEO_SIZE},
    {"  Video Bitrate", PARAM_VIDEO_BITRATE},
    {"  Video Frame Rate", PARAM_VIDEO_FRAMERATE},
    {"Audio", 0},
    {"  Audio Codec", PARAM_AUDIO_CODEC},
    {"  Audio Bitrate", PARAM_AUDIO_BITRATE},
    {"  Sample Rate", PARAM_SAMPLE_RATE},
    {"  Audio Channel", PARAM_AUDIO_CHANNEL},
};
constexpr int kRowCount = int(std::size(kRows));

// The item column's share of the width, in 64ths.
constexpr int kItemShare = 27;

QTableWidgetItem* FixedItem(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    // Only enabled: the cell can be neither selected nor edited.
    item->setFlags(Qt::ItemIsEnabled);
    return item;
}

}  // namespace

ProfileSettingsList::ProfileSettingsList(QWidget* parent) : QTableWidget(0, 2, parent) {
    setHorizontalHeaderLabels({"Item", "Value"});
    verticalHeader()->hide();
    // Rows as tall as a drop-down, so the ten rows fit without scrolling.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // A throwaway drop-down supplies the row height.
    verticalHeader()->setDefaultSectionSize(QComboBox().sizeHint().height());
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setSectionsClickable(false);
    setEditTriggers(NoEditTriggers);
    setSelectionMode(NoSelection);
    setFocusPolicy(Qt::NoFocus);  // the drop-downs take the focus
    // The table's own corner button selects nothing here; it stays out of use but named.
    setCornerButtonEnabled(false);
    if (auto* corner = findChild<QAbstractButton*>())
        corner->setAccessibleName("Select all");
}

void ProfileSettingsList::Fill(const COutputProfile* profile) {
    clearContents();
    // A null profile leaves no rows, which Values then treats as nothing to report.
    setRowCount(profile ? kRowCount : 0);
    if (!profile)
        return;
    for (int row = 0; row < kRowCount; ++row)
        AddRow(row, kRows[row].item, profile, kRows[row].param);
}

void ProfileSettingsList::AddRow(int row, const char* caption, const COutputProfile* profile, int no) {
    setItem(row, 0, FixedItem(caption));
    if (no == 0) {
        QFont heading = font();
        heading.setBold(true);
        item(row, 0)->setFont(heading);
        return;
    }
    const CProfileParam& param = *profile->Param(no);
    const QString current = QString::fromStdString(param.current.text);
    if (param.entries.empty()) {
        setItem(row, 1, FixedItem(current));
        return;
    }
    auto* box = new QComboBox;
    box->setObjectName(QString("ValueBox%1").arg(no));
    box->setAccessibleName(QString(caption).trimmed());
    // Example: entries with indexes 3, 5 and 8 and a current index of 5 give preselected 1; a
    // current index of 7 leaves -1, so the placeholder shows.
    int preselected = -1;
    for (const PROFILE_VALUE& entry : param.entries) {
        if (entry.index == param.current.index)
            preselected = box->count();
        box->addItem(QString::fromStdString(entry.text));
    }
    // A current value that is no entry of the file still shows, with nothing picked.
    box->setPlaceholderText(current);
    box->setCurrentIndex(preselected);
    // `activated` comes from the user alone, not from filling the list.
    connect(box, &QComboBox::activated, this, &ProfileSettingsList::valueChosen);
    setCellWidget(row, 1, box);
}

ProfileSettingsList::ValueTexts ProfileSettingsList::Values() const {
    ValueTexts texts;
    // Without the full table, as after Fill(nullptr), every text stays empty.
    if (rowCount() != kRowCount)
        return texts;
    for (int no = 1; no <= COutputProfile::kParamCount; ++no) {
        const int row = RowOf(no);
        if (const QComboBox* box = ValueBox(no))
            texts[no - 1] = (box->currentIndex() >= 0 ? box->currentText() : box->placeholderText()).toStdString();
        else if (const QTableWidgetItem* value = item(row, 1))
            texts[no - 1] = value->text().toStdString();
    }
    return texts;
}

int ProfileSettingsList::RowOf(int no) {
    for (int row = 0; row < kRowCount; ++row)
        if (kRows[row].param == no)
            return row;
    return -1;
}

QComboBox* ProfileSettingsList::ValueBox(int no) const {
    const int row = RowOf(no);
    // Null for an unknown number, a missing row or a cell that holds fixed text instead of a
    // drop-down.
    return row < 0 || row >= rowCount() ? nullptr : qobject_cast<QComboBox*>(cellWidget(row, 1));
}

void ProfileSettingsList::resizeEvent(QResizeEvent* event) {
    QTableWidget::resizeEvent(event);
    FitColumns();
}

// Example: a 640-pixel viewport gives the item column 640 * 27 / 64 = 270 pixels.
void ProfileSettingsList::FitColumns() { setColumnWidth(0, viewport()->width() * kItemShare / 64); }
