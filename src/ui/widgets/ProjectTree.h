#pragma once

#include <QTreeWidget>

class CProject;
class Notifications;
class QMenu;

// The project as a root "VideoDisc" with one node per slideshow. It chooses the slideshow a page
// works on; on the editor page it also offers its context menus and renaming.
class ProjectTree : public QTreeWidget {
    Q_OBJECT
public:
    enum NodeKind { NODE_ROOT = 0, NODE_SLIDESHOW = 1 };
    enum DataRole { KindRole = Qt::UserRole, CountRole, SecondsRole, CardTitleRole, CardTextRole };
    // The menu commands of the two context menus.
    enum Command {
        ID_EDIT_CAPTION = 32789,
        ID_ADD_SLIDESHOW = 32790,
        ID_DELETE_ALL = 32791,
        ID_DELETE = 32793,
        ID_MOVE_UP = 32794,
        ID_MOVE_DOWN = 32795,
        ID_SAVE_PROJECT = 32796,
        ID_LOAD_PROJECT = 32797,
    };

    ProjectTree(CProject& project, Notifications& notifications, bool offersMenus, QWidget* parent = nullptr);

    void Rebuild();
    // -1 refreshes every slideshow node.
    void RefreshNode(int index);
    void SelectSlideshow(int index);
    // The selected node's place among its siblings: 0 for the root, -1 without a selection.
    int SelectedIndex() const;
    void DeleteNode(int index);
    void MoveNodeUp();
    void MoveNodeDown();
    // Starts editing the selected slideshow's name.
    void EditName();

    QTreeWidgetItem* Root() const { return topLevelItem(0); }
    QTreeWidgetItem* SlideshowNode(int index) const;
    QMenu* RootMenu() const { return rootMenu; }
    QMenu* SlideshowMenu() const { return slideshowMenu; }
    static QString DurationText(int seconds);

signals:
    // The user chose a node: its SelectedIndex.
    void slideshowChosen(int index);
    void addSlideshowWanted();     // 1137
    void deleteSlideshowWanted();  // 1138
    void deleteAllWanted();        // 1139

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QMenu* BuildRootMenu();
    QMenu* BuildSlideshowMenu();
    void FillSlideshowNode(QTreeWidgetItem* node, int index);
    void RefreshRoot();
    void NameEdited(QTreeWidgetItem* node);
    // The node's place among its siblings: 0 for the root.
    static int NodeIndex(const QTreeWidgetItem* node);
    void MoveNode(bool up);

    CProject& project;
    Notifications& notifications;
    bool menusOffered;
    QMenu* rootMenu = nullptr;
    QMenu* slideshowMenu = nullptr;
    QString nameBeforeEdit;
    bool filling = false;
};
