#pragma once

#include <QHeaderView>
#include <QStringList>
#include <QTreeWidget>

#include <algorithm>
#include <iterator>

// The lists that give each column a share of 64 of their width, less a vertical scroll bar (shown
// or not) and 2 pixels. `columns` is a table whose rows carry a `share`.
int ShareableWidth(const QTreeWidget& list);

// Rows select whole; the header shows the table's titles and the user may still drag its edges.
template <class Columns>
void SetUpShareColumns(QTreeWidget& list, const Columns& columns) {
    list.setRootIsDecorated(false);
    list.setUniformRowHeights(true);
    list.setSelectionBehavior(QAbstractItemView::SelectRows);
    list.setColumnCount(int(std::size(columns)));
    QStringList titles;
    for (const auto& column : columns)
        titles << column.title;
    list.setHeaderLabels(titles);
    list.header()->setStretchLastSection(false);
    list.header()->setSectionResizeMode(QHeaderView::Interactive);
}

template <class Columns>
void ShareColumnWidths(QTreeWidget& list, const Columns& columns) {
    const int width = ShareableWidth(list);
    for (int i = 0; i < int(std::size(columns)); ++i)
        list.setColumnWidth(i, std::max(1, width * columns[i].share / 64));
}
