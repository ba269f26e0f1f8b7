#pragma once

#include <QTreeWidget>

class CSlideshow;

// The pictures of a slideshow as a table of file details, one whole-row-selecting row each.
class PictureDetailList : public QTreeWidget {
    Q_OBJECT
public:
    explicit PictureDetailList(QWidget* parent = nullptr);

    void Fill(const CSlideshow& slideshow);
    void Clear() { clear(); }
    // Rewrites the rows of a picture and its neighbour after the picture moved one place.
    void MoveRow(const CSlideshow& slideshow, int from, int to);
    // The first selected row, or -1.
    int FirstSelectedRow() const;
    void SelectRow(int row);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void FillRow(QTreeWidgetItem* row, const CSlideshow& slideshow, int index) const;
    void SizeColumns();
};
