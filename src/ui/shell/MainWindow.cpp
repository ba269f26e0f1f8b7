/*
 * Builds the main window and wires it. The menu actions and the open and save buttons call
 * ProjectFlows. Notifications are mostly queued onto the user-interface thread and fanned out to
 * the four pages, whose order in `pages` matches the tab order and PageIndex. Switching tabs stops
 * all playback and tells the pages they are hidden or shown. Closing goes through the flows'
 * questions unless `exiting` is already set. A 250 ms timer keeps the title in step with the
 * project's `modified` flag, and the size bar follows size, slideshow and project changes.
 */
#include "ui/shell/MainWindow.h"

#include <algorithm>
#include <filesystem>

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QProgressBar>
#include <QShortcut>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "model/CProject.h"
#include "platform/AppFolders.h"
#include "platform/Prompter.h"
#include "platform/SettingsStore.h"
#include "platform/SystemActions.h"
#include "produce/ApplicationMusic.h"
#include "ui/dialogs/SettingsDialog.h"
#include "ui/dialogs/TipOfTheDayDialog.h"
#include "ui/editor/EditorPage.h"
#include "ui/effects/EffectsPage.h"
#include "ui/music/MusicPage.h"
#include "ui/output/CTabBurn.h"
#include "ui/shell/MenuCommands.h"
#include "ui/widgets/PictureButton.h"
#include "ui/widgets/WaitCursor.h"

namespace fs = std::filesystem;

namespace {

// Top of the size bar in megabytes. A larger estimate fills the bar while the text keeps the true
// figure, for example "5000 MB of 4500 MB".
constexpr int kSizeBarMaximum = 4500;
// Dynamic property holding each command action's MenuCommand id; Command() searches by it.
constexpr const char* kCommandId = "commandId";
constexpr const char* kVersionKey = "Software\\Vistamo\\Version";
// An empty value here makes ShowUpdate show a notice instead of opening an address.
constexpr const char* kUpdateKey = "Software\\Vistamo\\UpdateAddress";
constexpr const char* kHelpTopic = "GettingStart/Getting Starte.htm";

// The suffix check is case-sensitive, so "show.PRG" is refused.
bool IsProjectFile(const QUrl& url) { return url.isLocalFile() && url.toLocalFile().endsWith(".prg"); }

}  // namespace

MainWindow::MainWindow(CProject& owner, QWidget* parent)
    : QWidget(parent), project(owner), flows(owner), music(std::make_unique<ApplicationMusic>(owner)) {
    setObjectName("MainWindow");
    setWindowTitle("Vistamo");
    setAccessibleName("Vistamo");
    setAcceptDrops(true);
    resize(852, 582);

    // Building the menus registers their actions in `commands` before the buttons exist.
    projectButton = MenuButton("Project", BuildProjectMenu(), IDC_PROJECT_BUTTON);
    helpButton = MenuButton("Help", BuildHelpMenu(), IDC_HELP_BUTTON);
    auto* top = new QHBoxLayout;
    top->setContentsMargins(10, 2, 10, 0);
    top->addWidget(projectButton);
    top->addWidget(helpButton);
    top->addStretch();

    tabs = new QTabWidget;
    tabs->setObjectName("PageTabs");
    tabs->setAccessibleName("Pages");
    tabs->setDocumentMode(true);
    // `outputPage` is set inside the list so the production callbacks below can reach it. The list
    // order must match PageIndex and the titles.
    pages = {new EditorPage(project, notifications), new EffectsPage(project, notifications),
             new MusicPage(project, notifications, music->Player()), outputPage = new CTabBurn(project, notifications)};
    const char* const titles[] = {"Slideshows", "Effects", "Music", "Output"};
    // Each page becomes the tab at its own index in `pages`, which PageChanged and the
    // notification handlers index by.
    for (int i = 0; i < int(pages.size()); ++i) {
        tabs->addTab(pages[i], titles[i]);
        pages[i]->setAccessibleName(QString(titles[i]) + " page");
    }

    sizeBar = new QProgressBar;
    sizeBar->setObjectName("SizeBar");
    sizeBar->setAccessibleName("Estimated output size");
    sizeBar->setRange(0, kSizeBarMaximum);
    sizeBar->setValue(0);
    // Only a placeholder: RefreshSizeBar at the end of the constructor replaces this format.
    sizeBar->setFormat("%v MB");
    sizeBar->setMinimumHeight(32);
    sizeBar->setStyleSheet("QProgressBar { border: 1px solid #008000; border-radius: 3px; text-align: center; }"
                           "QProgressBar::chunk { background-color: #00c000; }");
    auto* sizeLabel = new QLabel("Estimated size:");
    sizeLabel->setBuddy(sizeBar);
    openButton = MakePictureButton({IDC_OPEN_BUTTON, "document-open", QStyle::SP_DialogOpenButton, "Open Project"}, this);
    saveButton = MakePictureButton({IDC_SAVE_BUTTON, "document-save", QStyle::SP_DialogSaveButton, "Save Project"}, this);
    openButton->setFixedSize(36, 36);
    saveButton->setFixedSize(36, 36);
    // The buttons share their slots with the menu's Open and Save commands.
    connect(openButton, &QToolButton::clicked, &flows, &ProjectFlows::Open);
    connect(saveButton, &QToolButton::clicked, &flows, &ProjectFlows::Save);
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(10, 6, 10, 8);
    bottom->addWidget(sizeLabel);
    bottom->addSpacing(4);
    bottom->addWidget(sizeBar, 1);
    bottom->addSpacing(8);
    bottom->addWidget(openButton);
    bottom->addWidget(saveButton);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(top);
    layout->addWidget(tabs, 1);
    layout->addLayout(bottom);

    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Escape goes through closeEvent, so it asks the same questions as the window's close button.
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    connect(tabs, &QTabWidget::currentChanged, this, &MainWindow::PageChanged);

    // The flows see production only through these callbacks.
    flows.productionRunning = [this] { return outputPage->ProductionRunning(); };
    flows.stopProduction = [this] { outputPage->StopProduction(); };
    // Emitted before the slideshows are removed, so each page lets go of them first.
    connect(&flows, &ProjectFlows::aboutToReplaceProject, this, [this] {
        for (TabPage* page : pages)
            page->ProjectAboutToBeReplaced();
    });
    connect(&flows, &ProjectFlows::projectReplaced, this, &MainWindow::ProjectReplaced);
    connect(&flows, &ProjectFlows::stopPlayback, this, [this] {
        for (TabPage* page : pages)
            page->StopPlayback();
    });
    ConnectNotifications();

    // The project operations set `modified` without telling anyone; the title follows it.
    auto* titleTimer = new QTimer(this);
    connect(titleTimer, &QTimer::timeout, this, &MainWindow::RefreshTitle);
    // Polling every 250 ms; RefreshTitle sets the title only when it differs.
    titleTimer->start(250);
    RefreshTitle();
    RefreshSizeBar();
}

// The pages go first, while the notifications and flows they use still exist: a page that is
// producing stops its worker on the way.
MainWindow::~MainWindow() { delete tabs; }

QToolButton* MainWindow::MenuButton(const QString& text, QMenu* menu, int id) {
    auto* button = new QToolButton;
    button->setText(text);
    button->setObjectName(text + "Button");
    button->setAccessibleName(text);
    // The MainWindowControl id, kept as a property in the same way AddCommand keeps command ids.
    button->setProperty("controlId", id);
    button->setMenu(menu);
    // InstantPopup opens the menu on press, with no separate button action.
    button->setPopupMode(QToolButton::InstantPopup);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setAutoRaise(true);
    button->setMinimumSize(54, 24);
    // They open their menus like a menu bar does; the arrow would crowd the short captions.
    button->setStyleSheet("QToolButton::menu-indicator { image: none; width: 0px; }");
    return button;
}

// Every action is kept in `commands`, so Command and SetCommandsEnabled reach it. ID_PROJECT_NEW
// gives the object name "Command32771".
QAction* MainWindow::AddCommand(QMenu* menu, const QString& text, int id, const QKeySequence& keys) {
    QAction* action = menu->addAction(text);
    action->setProperty(kCommandId, id);
    action->setObjectName(QString("Command%1").arg(id));
    if (!keys.isEmpty()) {
        action->setShortcut(keys);
        // An action with a shortcut is also added to the window.
        addAction(action);  // the shortcut works while the menu is closed
    }
    commands.append(action);
    return action;
}

QMenu* MainWindow::BuildProjectMenu() {
    auto* menu = new QMenu("Project", this);
    menu->setObjectName("ProjectMenu");
    connect(AddCommand(menu, "New ", ID_PROJECT_NEW, QKeySequence::New), &QAction::triggered, &flows,
            &ProjectFlows::New);
    connect(AddCommand(menu, "Open ", ID_PROJECT_OPEN, QKeySequence::Open), &QAction::triggered, &flows,
            &ProjectFlows::Open);
    connect(AddCommand(menu, "Save", ID_PROJECT_SAVE, QKeySequence::Save), &QAction::triggered, &flows,
            &ProjectFlows::Save);
    connect(AddCommand(menu, "Save As", ID_PROJECT_SAVE_AS, QKeySequence("Ctrl+Shift+S")), &QAction::triggered,
            &flows, &ProjectFlows::SaveAs);
    menu->addSeparator();
    connect(AddCommand(menu, "Settings", ID_PROJECT_SETTINGS, {}), &QAction::triggered, this,
            &MainWindow::ShowSettings);
    menu->addSeparator();
    // Exit goes through the window rather than straight to the flows, so that it can set `exiting`
    // and close.
    connect(AddCommand(menu, "Exit", ID_PROJECT_EXIT, QKeySequence("Ctrl+Q")), &QAction::triggered, this,
            &MainWindow::Exit);
    return menu;
}

QMenu* MainWindow::BuildHelpMenu() {
    auto* menu = new QMenu("Help", this);
    menu->setObjectName("HelpMenu");
    connect(AddCommand(menu, "Help Manual", ID_HELP_MANUAL, QKeySequence::HelpContents), &QAction::triggered, this,
            &MainWindow::ShowHelp);
    connect(AddCommand(menu, "Tip Everyday", ID_HELP_TIPS, {}), &QAction::triggered, this, &MainWindow::ShowTips);
    connect(AddCommand(menu, "Update", ID_HELP_UPDATE, {}), &QAction::triggered, this, &MainWindow::ShowUpdate);
    menu->addSeparator();
    connect(AddCommand(menu, "About", ID_HELP_ABOUT, {}), &QAction::triggered, this, &MainWindow::ShowAbout);
    return menu;
}

// Linear search for the first action with the id; nullptr for an id never added.
QAction* MainWindow::Command(int id) const {
    for (QAction* action : commands)
        if (action->property(kCommandId).toInt() == id)
            return action;
    return nullptr;
}

// Most connections are queued, so a signal emitted by a worker or inside a page's own handler runs
// later on the user-interface thread.
void MainWindow::ConnectNotifications() {
    const auto queued = Qt::QueuedConnection;
    // All commands and the tab bar are disabled while production runs, and enabled again when it
    // reports false.
    connect(&notifications, &Notifications::productionRunning, this,
            [this](bool running) { SetCommandsEnabled(!running); }, queued);
    connect(&notifications, &Notifications::saveProjectWanted, &flows, &ProjectFlows::Save, queued);
    connect(&notifications, &Notifications::openProjectWanted, &flows, &ProjectFlows::Open, queued);
    connect(&notifications, &Notifications::slideshowsChanged, this, [this] {
        // Only the editor and effects pages hear of slideshow changes here, and the size bar
        // follows.
        pages[PAGE_EDITOR]->SlideshowsChanged();
        pages[PAGE_EFFECTS]->SlideshowsChanged();
        RefreshSizeBar();
    }, queued);
    connect(&notifications, &Notifications::picturesAboutToChange, this, [this] {
        for (TabPage* page : pages)
            page->PicturesAboutToChange();
    }, Qt::DirectConnection);
    connect(&notifications, &Notifications::sizeChanged, this, &MainWindow::RefreshSizeBar, queued);
    connect(&notifications, &Notifications::thumbnailsReady, this,
            [this](int slideshowIndex, int count) { pages[PAGE_EFFECTS]->ThumbnailsReady(slideshowIndex, count); }, queued);
    // 1147: the trees of the pages not shown select the slideshow the effects page made current.
    connect(&notifications, &Notifications::slideshowSelected, this, [this] {
        // Only the editor and music pages are rebuilt, and only when they are not the shown tab.
        for (int page : {PAGE_EDITOR, PAGE_MUSIC})
            if (page != tabs->currentIndex())
                pages[page]->RebuildProjectTree();
    }, queued);
    connect(&notifications, &Notifications::coverChanged, this, [this] {
        // The output page is skipped; any other shown page rebuilds its tree.
        if (tabs->currentIndex() != PAGE_OUTPUT)
            pages[tabs->currentIndex()]->RebuildProjectTree();
    }, queued);
    connect(&notifications, &Notifications::settingsSaved, this, [this] {
        // After settings are saved, the effects and music pages rerun their PageShown handling
        // whichever tab is current.
        pages[PAGE_EFFECTS]->PageShown();
        pages[PAGE_MUSIC]->PageShown();
    }, queued);
    connect(&notifications, &Notifications::tipsWanted, this, [this] {
        // At start-up the tips appear only when the dialog's start-up preference allows it; the
        // Help menu's item shows them unconditionally.
        if (TipOfTheDayDialog::ShowAtStartUp())
            ShowTips();
    }, queued);
    connect(&notifications, &Notifications::showPreviewEnded, this, [this] { music->Player().StopPlaying(); }, queued);
}

void MainWindow::Started() {
    // Its connection is queued, so the tips dialog opens once the event loop runs.
    emit notifications.tipsWanted();
    // runTimes 0, 1 and 2 post the hint; from the third start on it is not shown.
    if (project.paths.runTimes < 3)
        QTimer::singleShot(0, &notifications, &Notifications::addSlideshowHintWanted);
}

// The wait cursor lasts until this handler returns.
void MainWindow::PageChanged(int index) {
    WaitCursor wait;
    // Music and every preview stop before any page is told it is hidden.
    music->Player().StopPlaying();
    for (TabPage* page : pages)
        page->StopPlayback();
    // Every page other than the new one gets PageHidden, including pages that were already hidden.
    for (int i = 0; i < int(pages.size()); ++i)
        if (i != index)
            pages[i]->PageHidden();
    // A negative index means no current tab, and then no page is shown.
    if (index >= 0)
        pages[index]->PageShown();
}

void MainWindow::ProjectReplaced() {
    for (TabPage* page : pages)
        page->ProjectReplaced();
    RefreshSizeBar();
    RefreshTitle();
}

void MainWindow::RefreshSizeBar() {
    // The cast truncates, so 123.7 MB becomes 123: the bar's value is 123 and its text "123 MB of
    // 4500 MB". A negative estimate leaves the bar empty but shows in the text.
    const int megabytes = static_cast<int>(project.estimatedSizeMB);
    sizeBar->setValue(std::clamp(megabytes, 0, kSizeBarMaximum));
    sizeBar->setFormat(QString("%1 MB of %2 MB").arg(megabytes).arg(kSizeBarMaximum));
}

QString MainWindow::Title() const {
    std::error_code ignored;
    const fs::path file = project.paths.projectFile;
    // An empty path, or a file not on disk (a new, never-saved project), gives the bare name.
    // Errors are ignored, so an unreadable path counts as missing.
    if (file.empty() || !fs::exists(file, ignored))
        return "Vistamo";
    // For example "show.prg* – Vistamo" while modified.
    return QString::fromStdString(file.filename().string()) + (project.modified ? "*" : "") + " – Vistamo";
}

void MainWindow::RefreshTitle() {
    const QString title = Title();
    if (windowTitle() != title)
        setWindowTitle(title);
}

void MainWindow::SetCommandsEnabled(bool enabled) {
    // Only the tab bar is disabled, so pages cannot be switched while the shown page stays usable.
    QWidget* const controls[] = {projectButton, helpButton, tabs->tabBar(), openButton, saveButton};
    for (QWidget* control : controls)
        control->setEnabled(enabled);
    for (QAction* action : commands)
        action->setEnabled(enabled);
}

void MainWindow::EndSession() {
    // ForceQuit stops production without questions. `exiting` is set before close so closeEvent
    // accepts without asking.
    flows.ForceQuit();
    exiting = true;
    close();
}

void MainWindow::Exit() {
    // The flows ask their questions; `exiting` then spares closeEvent a second round from Close.
    if (!flows.Exit())
        return;
    exiting = true;
    close();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Once accepted, `exiting` stays set so any later close event passes without questions.
    if (exiting || flows.Close()) {
        exiting = true;
        event->accept();
    } else {
        event->ignore();
    }
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    // Only a drag of exactly one local ".prg" file is accepted; any other drag is refused by
    // default.
    if (urls.size() == 1 && IsProjectFile(urls.front()))
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    // The drop checks again, since a drop is not bound to an accepted enter.
    if (urls.size() != 1 || !IsProjectFile(urls.front()))
        return;
    event->acceptProposedAction();
    const std::string path = urls.front().toLocalFile().toStdString();
    // The drag source waits for the drop to return; the questions come after it.
    QTimer::singleShot(0, &flows, [this, path] { flows.OpenFile(path); });
}

void MainWindow::ShowHelp() {
    const fs::path topic = AppFolders::DataFolder() / kHelpTopic;
    // The local help page is turned into a file URL string for the installed SystemActions.
    SystemActions::Current().OpenUrl(QUrl::fromLocalFile(QString::fromStdString(topic.string())).toString().toStdString());
}

void MainWindow::ShowUpdate() {
    const std::string address = SettingsStore::Value(kUpdateKey);
    if (address.empty())
        Prompter::Current().Notice("Updates of Vistamo come with the packages of your distribution.");
    else
        SystemActions::Current().OpenUrl(address);
}

void MainWindow::ShowSettings() {
    // The dialog may change every picture, which a running preview reads.
    for (TabPage* page : pages)
        page->StopPlayback();
    // Modal; any settings notification arrives afterwards through its queued connection.
    SettingsDialog dialog(project, notifications, this);
    dialog.exec();
}

void MainWindow::ShowTips() {
    TipOfTheDayDialog dialog(AppFolders::DataFolder().string(), this);
    dialog.exec();
}

void MainWindow::ShowAbout() {
    // The version comes from the settings store, with "2.0.0" when the key is absent.
    Prompter::Current().Ask("Vistamo " + SettingsStore::Value(kVersionKey, "2.0.0"), "About Vistamo",
                            PromptButtons::Ok, PromptIcon::Information);
}
