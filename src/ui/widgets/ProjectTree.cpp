/*
 * Mirrors the project's slideshows in a two-level tree and turns the user's choices, renames and
 * moves into project changes or signals. Each change the code makes to nodes sets `filling`, and
 * the currentItemChanged and itemChanged handlers ignore events while it is set, so only user
 * actions emit slideshowChosen or reach NameEdited. Each node keeps its picture count, running
 * seconds and a tooltip card in item data roles. Rebuild recreates every node; RefreshNode patches
 * texts in place while the node count still matches the project.
 */
#include "ui/widgets/ProjectTree.h"

#include <algorithm>

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QStyle>

#include "model/CProject.h"
#include "ui/widgets/LimitedNameDelegate.h"
#include "ui/widgets/Notifications.h"

namespace {

constexpr const char* kCommandId = "commandId";

int RunningSeconds(const CSlideshow& slideshow) { return static_cast<int>(slideshow.Seconds()); }

// The title in bold, then the text with each newline turned into a line break; both are escaped,
// so a name holding '<' or '&' shows literally.
QString CardToolTip(const QTreeWidgetItem* node) {
    return "<b>" + node->data(0, ProjectTree::CardTitleRole).toString().toHtmlEscaped() + "</b><br>" +
           node->data(0, ProjectTree::CardTextRole).toString().toHtmlEscaped().replace('\n', "<br>");
}

}  // namespace

ProjectTree::ProjectTree(CProject& owner, Notifications& notices, bool offersMenus, QWidget* parent)
    : QTreeWidget(parent), project(owner), notifications(notices), menusOffered(offersMenus) {
    setObjectName("ProjectTree");
    setAccessibleName("Project");
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setIconSize(QSize(16, 16));
    // Without menus the tree offers no renaming, so names cannot be edited in place.
    setEditTriggers(offersMenus ? QAbstractItemView::EditKeyPressed : QAbstractItemView::NoEditTriggers);
    setItemDelegate(new LimitedNameDelegate(int(CSlideshow::kNameLimit), this));
    if (menusOffered) {
        // The menus are built only where they are offered; otherwise RootMenu and SlideshowMenu
        // stay null.
        rootMenu = BuildRootMenu();
        slideshowMenu = BuildSlideshowMenu();
    }
    // A mouse press makes a node current before it selects it: the chosen node is the current one.
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        if (!filling && current)
            emit slideshowChosen(NodeIndex(current));
    });
    // Fires for any change to an item's data, so the filling guard keeps the tree's own setText
    // and setData calls from being taken for user edits.
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* node) {
        if (!filling)
            NameEdited(node);
    });
    // Filled once here; after that, callers must Rebuild or RefreshNode when the project changes.
    Rebuild();
}

QMenu* ProjectTree::BuildRootMenu() {
    auto* menu = new QMenu("Project structure dvddisk popup", this);
    menu->setObjectName("ProjectRootMenu");
    // Each action carries its command id as a property and an object name such as "Command32796",
    // so it can be found by id.
    const auto add = [menu](const QString& text, int id, auto slot) {
        QAction* action = menu->addAction(text, slot);
        action->setProperty(kCommandId, id);
        action->setObjectName(QString("Command%1").arg(id));
    };
    // Saving and loading go out as project-wide notifications; adding and deleting go out as this
    // tree's own signals.
    add("Save Project", ID_SAVE_PROJECT, [this] { emit notifications.saveProjectWanted(); });
    add("Load Project", ID_LOAD_PROJECT, [this] { emit notifications.openProjectWanted(); });
    menu->addSeparator();
    add("Add Slideshow", ID_ADD_SLIDESHOW, [this] { emit addSlideshowWanted(); });
    menu->addSeparator();
    add("Del All Slideshow", ID_DELETE_ALL, [this] { emit deleteAllWanted(); });
    return menu;
}

QMenu* ProjectTree::BuildSlideshowMenu() {
    auto* menu = new QMenu("ProjectStructure Popup Slideshow", this);
    menu->setObjectName("ProjectSlideshowMenu");
    const auto add = [menu](const QString& text, int id, auto slot) {
        QAction* action = menu->addAction(text, slot);
        action->setProperty(kCommandId, id);
        action->setObjectName(QString("Command%1").arg(id));
    };
    // Renaming and moving are done here; deleting is only requested through a signal.
    add("Edit capture", ID_EDIT_CAPTION, [this] { EditName(); });
    add("Del", ID_DELETE, [this] { emit deleteSlideshowWanted(); });
    menu->addSeparator();
    add("Move Up", ID_MOVE_UP, [this] { MoveNodeUp(); });
    add("Move Down", ID_MOVE_DOWN, [this] { MoveNodeDown(); });
    return menu;
}

QString ProjectTree::DurationText(int seconds) {
    // Example: 3725 seconds gives "01:02:05"; hours are not wrapped at 24.
    return QString::asprintf("%02d:%02d:%02d", seconds / 3600, seconds % 3600 / 60, seconds % 60);
}

QTreeWidgetItem* ProjectTree::SlideshowNode(int index) const {
    QTreeWidgetItem* root = Root();
    // Null for a tree without a root or for an index outside the slideshow nodes.
    return root && index >= 0 && index < root->childCount() ? root->child(index) : nullptr;
}

void ProjectTree::Rebuild() {
    // clear() and the new items would otherwise fire the change handlers for nodes the user never
    // touched.
    filling = true;
    clear();
    auto* root = new QTreeWidgetItem(this, {"VideoDisc"});
    root->setIcon(0, style()->standardIcon(QStyle::SP_DriveCDIcon));
    root->setData(0, KindRole, NODE_ROOT);
    root->setData(0, CardTitleRole, "DVD disk");
    for (int i = 0; i < project.SlideshowCount(); ++i) {
        auto* node = new QTreeWidgetItem(root);
        node->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
        node->setData(0, KindRole, NODE_SLIDESHOW);
        // Nodes are editable only where the menus, and so renaming, are offered.
        if (menusOffered)
            node->setFlags(node->flags() | Qt::ItemIsEditable);
        FillSlideshowNode(node, i);
    }
    root->setExpanded(true);
    RefreshRoot();
    filling = false;
}

void ProjectTree::FillSlideshowNode(QTreeWidgetItem* node, int index) {
    const CSlideshow& slideshow = project.Slideshow(index);
    const int seconds = RunningSeconds(slideshow);
    node->setText(0, QString::fromStdString(slideshow.name));
    node->setData(0, CountRole, slideshow.PictureCount());
    node->setData(0, SecondsRole, seconds);
    node->setData(0, CardTitleRole, "Slideshow Info");
    node->setData(0, CardTextRole, QString::asprintf("Image: %d\nDuration: ", slideshow.PictureCount()) +
                                       DurationText(seconds));
    node->setToolTip(0, CardToolTip(node));
}

void ProjectTree::RefreshRoot() {
    QTreeWidgetItem* root = Root();
    // The root's count and card are recomputed from the project, so every path that adds or
    // removes nodes ends by calling this.
    root->setData(0, CountRole, project.SlideshowCount());
    root->setData(0, CardTextRole, QString::asprintf("Slideshow: %d", project.SlideshowCount()));
    root->setToolTip(0, CardToolTip(root));
}

void ProjectTree::RefreshNode(int index) {
    // A tree that lost step with the project is rebuilt instead of patched.
    if (Root()->childCount() != project.SlideshowCount()) {
        // The selection is kept by position and clamped to the new last slideshow; for example, if
        // the selected slideshow 4 of 5 is gone, slideshow 3 is selected. With no slideshows left,
        // the index is -1 and nothing is selected.
        const int selected = SelectedIndex();
        Rebuild();
        if (selected >= 0)
            SelectSlideshow(std::min(selected, project.SlideshowCount() - 1));
        return;
    }
    filling = true;
    // An index of -1 matches every node, and any other index matches just its own node.
    for (int i = 0; i < project.SlideshowCount(); ++i)
        if (index == -1 || index == i)
            FillSlideshowNode(SlideshowNode(i), i);
    RefreshRoot();
    filling = false;
}

void ProjectTree::SelectSlideshow(int index) {
    QTreeWidgetItem* node = SlideshowNode(index);
    if (!node)
        return;
    // setCurrentItem fires currentItemChanged; the guard keeps a selection made by code from being
    // reported as the user's choice.
    filling = true;
    setCurrentItem(node);
    scrollToItem(node);
    filling = false;
}

int ProjectTree::SelectedIndex() const {
    const QTreeWidgetItem* node = currentItem();
    // A current node that is not selected counts as no selection.
    return node && node->isSelected() ? NodeIndex(node) : -1;
}

int ProjectTree::NodeIndex(const QTreeWidgetItem* node) {
    // The root gives 0, the same index as the first slideshow.
    if (node->data(0, KindRole).toInt() == NODE_ROOT)
        return 0;
    return node->parent() ? node->parent()->indexOfChild(const_cast<QTreeWidgetItem*>(node)) : -1;
}

void ProjectTree::DeleteNode(int index) {
    filling = true;
    // Deleting the item also removes it from the tree. Only the root's card is refreshed; the
    // later nodes move up with their data unchanged.
    delete SlideshowNode(index);
    RefreshRoot();
    filling = false;
}

void ProjectTree::MoveNodeUp() { MoveNode(true); }

void ProjectTree::MoveNodeDown() { MoveNode(false); }

void ProjectTree::MoveNode(bool up) {
    QTreeWidgetItem* node = currentItem();
    if (!node || node->data(0, KindRole).toInt() != NODE_SLIDESHOW)
        return;
    const int index = Root()->indexOfChild(node);
    const int target = up ? index - 1 : index + 1;
    if (target < 0 || target >= Root()->childCount())
        return;
    // The project moves first; a nonzero result leaves the tree as it is, so the tree and the
    // project stay in step.
    if ((up ? project.MoveSlideshowUp(index) : project.MoveSlideshowDown(index)) != 0)
        return;
    filling = true;
    // The same item is taken out and put back, keeping its data, and it is made current again at
    // its new place.
    Root()->takeChild(index);
    Root()->insertChild(target, node);
    setCurrentItem(node);
    filling = false;
    // Other pages learn of the new order through this notification.
    emit notifications.slideshowsChanged();
}

void ProjectTree::EditName() {
    QTreeWidgetItem* node = currentItem();
    if (!node || node->data(0, KindRole).toInt() != NODE_SLIDESHOW)
        return;
    nameBeforeEdit = node->text(0);
    // editItem opens the delegate's editor; committing the edit changes the text, and that change
    // reaches NameEdited through itemChanged.
    editItem(node, 0);
}

void ProjectTree::NameEdited(QTreeWidgetItem* node) {
    if (node->data(0, KindRole).toInt() != NODE_SLIDESHOW)
        return;
    const int index = Root()->indexOfChild(node);
    if (!project.ValidSlideshow(index))
        return;
    CSlideshow& slideshow = project.Slideshow(index);
    // The edited text is cut to the name limit and then compared with the names of all other
    // slideshows.
    const std::string wanted = node->text(0).left(int(CSlideshow::kNameLimit)).toStdString();
    const bool taken = std::any_of(project.slideshows.begin(), project.slideshows.end(), [&](const auto& other) {
        return other.get() != &slideshow && other->name == wanted;
    });
    // Empty names, names containing '/' and names already taken are refused; a refused or
    // unchanged name leaves the project and its modified flag untouched.
    const bool unsafe = wanted.empty() || wanted.find('/') != std::string::npos;
    if (!taken && !unsafe && wanted != slideshow.name) {
        slideshow.name = wanted;
        project.modified = 1;
    }
    // Refilling writes back the name the project holds, so a refused edit shows the old name again
    // and the card shows the result.
    filling = true;
    FillSlideshowNode(node, index);
    filling = false;
}

void ProjectTree::contextMenuEvent(QContextMenuEvent* event) {
    if (!menusOffered)
        return;
    QTreeWidgetItem* node = itemAt(event->pos());
    // A click on empty space acts on the root, so the project menu opens there.
    if (!node)
        node = Root();
    // The node under the cursor becomes current before the menu opens, because the slideshow
    // commands act on the current node.
    setCurrentItem(node);
    QMenu* menu = node->data(0, KindRole).toInt() == NODE_ROOT ? rootMenu : slideshowMenu;
    menu->popup(event->globalPos());
}
