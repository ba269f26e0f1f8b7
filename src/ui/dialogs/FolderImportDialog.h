#pragma once

#include <QDialog>
#include <QStringList>

#include <string>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

// "Import photos from folder": a tree of folders, expanded on demand, whose checked folders become
// slideshows.
class FolderImportDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int PathRole = Qt::UserRole;

    // The tree's top folders; by default the home folder and the mounted volumes.
    explicit FolderImportDialog(QWidget* parent = nullptr, QStringList roots = DefaultRoots());

    static QStringList DefaultRoots();
    // The checked folders, a folder's checked descendants before the folder itself.
    std::vector<std::string> CheckedFolders() const;
    void ClearAll();
    QTreeWidget* Tree() const { return tree; }
    // The node of a folder that is loaded, or nullptr.
    QTreeWidgetItem* NodeOf(const QString& path) const;

    // Opens the dialog; the checked folders when it closes with OK.
    static std::vector<std::string> Choose(QWidget* parent);

private:
    QTreeWidgetItem* AddFolderNode(QTreeWidgetItem* parent, const QString& path, const QString& text);
    void LoadChildren(QTreeWidgetItem* node);
    void StateChanged(QTreeWidgetItem* node);

    QTreeWidget* tree = nullptr;
    bool propagating = false;
};
