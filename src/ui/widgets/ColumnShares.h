#pragma once

#include <QTreeWidget>

#include <algorithm>
#include <iterator>

// The lists that give each column a share of 64 of their width, less a vertical scroll bar (shown
// or not) and 2 pixels. `columns` is a table whose rows carry a `share`.
int ShareableWidth(const QTreeWidget& list);

template <class Columns>
void ShareColumnWidths(QTreeWidget& list, const Columns& columns) {
    const int width = ShareableWidth(list);
    for (int i = 0; i < int(std::size(columns)); ++i)
        list.setColumnWidth(i, std::max(1, width * columns[i].share / 64));
}
