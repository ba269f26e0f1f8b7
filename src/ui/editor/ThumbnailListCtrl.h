#pragma once

#include <QImage>
#include <QListWidget>

#include <vector>

#include "ui/editor/ThumbnailLoader.h"

class CPictureItem;
class DragAutoScroller;
class CProject;
class CSlideshow;
class Notifications;

// The grid of thumbnails of one slideshow. Items appear at once with a placeholder; a loader
// thread replaces it picture by picture. Pictures are reordered by dragging them inside the list.
class ThumbnailListCtrl : public QListWidget {
    Q_OBJECT
public:
    static constexpr QSize kThumbnailSize{80, 60};
    enum DragState { DRAG_IDLE = 0, DRAG_ARMED = 1, DRAG_DRAGGING = 2 };

    ThumbnailListCtrl(CProject& project, Notifications& notifications, QWidget* parent = nullptr);
    ~ThumbnailListCtrl() override;

    void LoadSlideshow(CSlideshow& slideshow);
    void AppendFrom(CSlideshow& slideshow, int first);
    void StopLoading();
    // Ends a loader without handling window events meanwhile: for the window going away.
    void StopLoadingQuietly();
    void RefreshItem(CSlideshow& slideshow, int index);
    void MoveSelectedUp();
    void MoveSelectedDown();
    // Removes the selected pictures from the slideshow and their items.
    void RemoveSelected(CSlideshow& slideshow);
    std::vector<int> SelectedIndices() const;
    // Drops every item; the loader has to be stopped first.
    void ClearItems();
    void SetShowNames(bool show);
    bool ShowNames() const { return showNames; }
    bool Busy() const { return loader.Busy(); }
    bool Stopping() const { return loader.Stopping(); }
    bool LoaderIdle() const { return !loader.Busy() && !loader.Stopping(); }
    CSlideshow* Shown() const { return shown; }
    // The drop of `indexes` onto item `target`: they move before it; nothing when the target is
    // one of them. True when something moved.
    bool DropOn(const std::vector<int>& indexes, int target);
    int InsertionMark() const { return insertionMark; }

signals:
    void deleteWanted();                       // 1154: the Delete key
    void popupWanted(const QPoint& globalPos);  // right click on an item
    // Files and folders dragged in from outside the program.
    void filesDropped(const QStringList& files, const QStringList& folders);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QImage Placeholder() const;
    QString Label(const CSlideshow& slideshow, int index) const;
    void AddPlaceholderItems(const CSlideshow& slideshow, int first);
    void StartLoader(CSlideshow& slideshow, int first);
    void ThumbnailMade(int run, CSlideshow* slideshow, int index, const CPictureItem* picture, const QImage& thumbnail);
    // Rewrites items first .. last from the slideshow, taking each picture's image from `before`.
    void Relabel(const CSlideshow& slideshow, const std::vector<const CPictureItem*>& order,
                 const std::vector<QIcon>& icons, int first, int last);
    void MoveSelected(bool up);
    void StartDrag();

    CProject& project;
    Notifications& notifications;
    ThumbnailLoader loader;
    CSlideshow* shown = nullptr;
    int run = 0;  // results of an older run are dropped
    bool showNames = true;
    int dragState = DRAG_IDLE;
    int insertionMark = -1;
    DragAutoScroller* scroller = nullptr;
};
