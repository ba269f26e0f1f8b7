#pragma once

#include <QListWidget>

#include <vector>

class CTransitionCatalogue;

// The effects page's list of the 19 catalogue entries, each with its scaled cover. A click, a right
// click or an arrow key asks for a preview; a selected item dragged out carries its row as
// "TransitionEffect".
class TransitionList : public QListWidget {
    Q_OBJECT
public:
    explicit TransitionList(QWidget* parent = nullptr);

    void Fill(const CTransitionCatalogue& catalogue, const std::vector<QImage>& covers);
    // The selected row, or -1.
    int SelectedRow() const;

signals:
    void previewWanted();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
};
