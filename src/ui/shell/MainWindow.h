#pragma once

#include <array>
#include <memory>

#include <QWidget>

#include "ui/shell/ProjectFlows.h"
#include "ui/widgets/Notifications.h"

class ApplicationMusic;
class CProject;
class CTabBurn;
class QAction;
class QMenu;
class QProgressBar;
class QTabWidget;
class QToolButton;
class TabPage;

// The main window: the "Project" and "Help" menus, the four pages, the size bar and the open and
// save buttons. It routes commands to the project flows and notifications to the pages; the
// pages' own logic stays in the pages.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(CProject& project, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Posts the start-up notifications: the tips (1134) and, on the first three starts, the
    // editor page's hint (1132).
    void Started();
    // The session ends (SIGTERM): no questions, production stops, the preferences are written and
    // the project stays as last saved, an unsaved one's folder left for the next start.
    void EndSession();

    ProjectFlows& Flows() { return flows; }
    Notifications& Notices() { return notifications; }
    TabPage* Page(int index) const { return pages[index]; }
    QTabWidget* Tabs() const { return tabs; }
    // The menu item of a command id (MenuCommand).
    QAction* Command(int id) const;
    // The window title for the project as it is now.
    QString Title() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QToolButton* MenuButton(const QString& text, QMenu* menu, int id);
    QMenu* BuildProjectMenu();
    QMenu* BuildHelpMenu();
    QAction* AddCommand(QMenu* menu, const QString& text, int id, const QKeySequence& keys);
    void ConnectNotifications();
    void PageChanged(int index);
    void ProjectReplaced();
    void RefreshSizeBar();
    void RefreshTitle();
    void SetCommandsEnabled(bool enabled);
    void Exit();
    void ShowHelp();
    void ShowUpdate();
    void ShowAbout();
    void ShowSettings();
    void ShowTips();

    CProject& project;
    Notifications notifications;
    ProjectFlows flows;
    // The music player of the whole application; the previews play their music on it.
    std::unique_ptr<ApplicationMusic> music;
    std::array<TabPage*, 4> pages{};
    CTabBurn* outputPage = nullptr;
    QTabWidget* tabs = nullptr;
    QToolButton* projectButton = nullptr;
    QToolButton* helpButton = nullptr;
    QToolButton* openButton = nullptr;
    QToolButton* saveButton = nullptr;
    QProgressBar* sizeBar = nullptr;
    QList<QAction*> commands;
    bool exiting = false;
};
