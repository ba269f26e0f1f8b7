/*
 * Lets the user check folders in a tree hung under a fixed Desktop node, with subfolders read only
 * when a node is first expanded. Each folder node stores its path under PathRole. A folder that
 * has subfolders gets one placeholder child marked kUnloaded, and LoadChildren swaps it for the
 * real subfolders. Checking a node copies its state to its loaded checkable descendants. The
 * propagating flag keeps itemChanged from re-entering StateChanged while the dialog changes check
 * states itself. CheckedFolders walks the tree children-first and returns checked nodes whose path
 * is still a directory.
 */
#include "ui/dialogs/FolderImportDialog.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileIconProvider>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>

namespace {

// Stored as the placeholder's path to tell it apart from folder nodes.
constexpr const char* kUnloaded = "unloaded";

// Accepts only valid, ready volumes mounted at / or under /media, /mnt or /run/media.
bool IsUserVolume(const QStorageInfo& volume) {
    const QString root = volume.rootPath();
    return volume.isValid() && volume.isReady() &&
           (root == "/" || root.startsWith("/media/") || root.startsWith("/mnt/") || root.startsWith("/run/media/"));
}

// Visits children before their node, at any depth, and only over nodes already loaded. This order
// gives CheckedFolders its descendants-first result.
void ForEachNode(QTreeWidgetItem* node, const std::function<void(QTreeWidgetItem*)>& visit) {
    for (int i = 0; i < node->childCount(); ++i)
        ForEachNode(node->child(i), visit);
    visit(node);
}

}  // namespace

FolderImportDialog::FolderImportDialog(QWidget* parent, QStringList roots) : QDialog(parent) {
    setObjectName("FolderImportDialog");
    setWindowTitle("Import photos from folder");
    setAccessibleName("Import photos from folder");
    tree = new QTreeWidget;
    tree->setObjectName("FolderTree");
    tree->setAccessibleName("Folders");
    tree->setProperty("controlId", 1147);
    tree->setHeaderHidden(true);
    auto* desktop = new QTreeWidgetItem(tree, {"Desktop"});
    desktop->setIcon(0, QFileIconProvider().icon(QFileIconProvider::Desktop));
    desktop->setFlags(Qt::ItemIsEnabled);  // the desktop itself cannot be checked
    for (const QString& root : roots) {
        const QString text = root == QDir::homePath() ? "Home (" + root + ")" : root;
        // The home folder is labelled "Home (path)" and other roots show their path.
        AddFolderNode(desktop, root, text);
    }
    desktop->setExpanded(true);
    // The connections are made after the first nodes are added, so their initial Unchecked state
    // does not reach StateChanged.
    connect(tree, &QTreeWidget::itemExpanded, this, &FolderImportDialog::LoadChildren);
    connect(tree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* node) {
        if (!propagating)
            StateChanged(node);
    });

    auto* clear = new QPushButton("Clear All Select");
    clear->setObjectName("ClearAllSelectButton");
    clear->setAccessibleName("Clear All Select");
    clear->setProperty("controlId", 1001);
    connect(clear, &QPushButton::clicked, this, &FolderImportDialog::ClearAll);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->setObjectName("DialogButtons");
    buttons->button(QDialogButtonBox::Ok)->setObjectName("OkButton");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("CancelButton");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(clear);
    bottom->addStretch();
    bottom->addWidget(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tree, 1);
    layout->addLayout(bottom);
    resize(420, 460);
}

// The home folder comes first, and a volume whose root is already listed is not added again.
QStringList FolderImportDialog::DefaultRoots() {
    QStringList roots{QDir::homePath()};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (IsUserVolume(volume) && !roots.contains(volume.rootPath()))
            roots.append(volume.rootPath());
    return roots;
}

QTreeWidgetItem* FolderImportDialog::AddFolderNode(QTreeWidgetItem* parent, const QString& path, const QString& text) {
    static const QFileIconProvider icons;
    auto* node = new QTreeWidgetItem(parent, {text});
    node->setData(0, PathRole, path);
    node->setIcon(0, icons.icon(QFileIconProvider::Folder));
    node->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    node->setCheckState(0, Qt::Unchecked);
    // Reads one directory level, so only folders with at least one subfolder show an expander.
    if (!QDir(path).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty()) {
        auto* placeholder = new QTreeWidgetItem(node);  // shows the expander until the folder is read
        placeholder->setData(0, PathRole, kUnloaded);
    }
    return node;
}

void FolderImportDialog::LoadChildren(QTreeWidgetItem* node) {
    // Acts only while the sole child is the placeholder, so later expansions do not reload. New
    // children always start unchecked, even under a checked parent.
    if (node->childCount() != 1 || node->child(0)->data(0, PathRole).toString() != kUnloaded)
        return;
    // Adding nodes fires itemChanged, which must not be handled as a user check.
    propagating = true;
    delete node->takeChild(0);
    const QDir folder(node->data(0, PathRole).toString());
    for (const QFileInfo& entry :
         folder.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase))
        AddFolderNode(node, entry.absoluteFilePath(), entry.fileName());
    propagating = false;
}

void FolderImportDialog::StateChanged(QTreeWidgetItem* node) {
    // The Desktop node is not checkable, so its changes are ignored.
    if (!(node->flags() & Qt::ItemIsUserCheckable))
        return;
    const Qt::CheckState state = node->checkState(0);
    propagating = true;
    ForEachNode(node, [state](QTreeWidgetItem* descendant) {
        if (descendant->flags() & Qt::ItemIsUserCheckable)
            descendant->setCheckState(0, state);
    });
    propagating = false;
}

void FolderImportDialog::ClearAll() {
    propagating = true;
    // Starts at the invisible root so every top node is reached. Propagation is suppressed because
    // every node is being set anyway.
    ForEachNode(tree->invisibleRootItem(), [](QTreeWidgetItem* node) {
        if (node->flags() & Qt::ItemIsUserCheckable)
            node->setCheckState(0, Qt::Unchecked);
    });
    propagating = false;
}

std::vector<std::string> FolderImportDialog::CheckedFolders() const {
    std::vector<std::string> folders;
    ForEachNode(tree->invisibleRootItem(), [&folders](QTreeWidgetItem* node) {
        // A folder deleted since it was loaded is dropped by the isDir test.
        if ((node->flags() & Qt::ItemIsUserCheckable) && node->checkState(0) == Qt::Checked &&
            QFileInfo(node->data(0, PathRole).toString()).isDir())
            folders.push_back(node->data(0, PathRole).toString().toStdString());
    });
    return folders;
}

QTreeWidgetItem* FolderImportDialog::NodeOf(const QString& path) const {
    QTreeWidgetItem* found = nullptr;
    // Returns the first match in children-first order, and only among loaded nodes.
    ForEachNode(tree->invisibleRootItem(), [&](QTreeWidgetItem* node) {
        if (!found && node->data(0, PathRole).toString() == path)
            found = node;
    });
    return found;
}

std::vector<std::string> FolderImportDialog::Choose(QWidget* parent) {
    FolderImportDialog dialog(parent);
    // A cancelled dialog returns an empty list. The tree uses DefaultRoots.
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.CheckedFolders();
}
