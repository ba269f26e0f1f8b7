// Draws the main window on each page, at its first size and larger, and every dialog the window
// opens, to PNG files: vistamo-screenshots OUTDIR [PROJECT.prg]. Run it on the offscreen platform.
#include <cstdio>
#include <functional>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QStyleFactory>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QTimer>

#include "model/CProject.h"
#include "model/ProjectStartup.h"
#include "platform/AppFolders.h"
#include "ui/dialogs/FolderImportDialog.h"
#include "ui/dialogs/SettingsDialog.h"
#include "ui/editor/EditorPage.h"
#include "ui/editor/ThumbnailListCtrl.h"
#include "ui/platform/QtFileChooser.h"
#include "ui/platform/QtPrompter.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/MenuCommands.h"

namespace {

QString outFolder;

void Save(QWidget* widget, const QString& name) {
    const QString path = QDir(outFolder).filePath(name + ".png");
    if (widget->grab().save(path))
        std::printf("%s\n", qPrintable(path));
    else
        std::fprintf(stderr, "vistamo-screenshots: cannot write %s\n", qPrintable(path));
}

void Settle() {
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// Opens a dialog through `open`, draws it once it is up (after `prepare`) and closes it again.
void GrabDialog(const QString& name, const std::function<void()>& open,
                const std::function<void(QWidget*)>& prepare = {}) {
    QTimer::singleShot(300, [name, prepare] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        if (prepare)
            prepare(dialog);
        Settle();
        Save(dialog, name);
        if (auto* asDialog = qobject_cast<QDialog*>(dialog))
            asDialog->reject();
        else
            dialog->close();
    });
    open();
    Settle();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    if (argc < 2) {
        std::fprintf(stderr, "usage: vistamo-screenshots OUTDIR [PROJECT.prg]\n");
        return 2;
    }
    outFolder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(outFolder);

    CProject project(AppFolders::DataFolder().string());
    InitProject(project, AppFolders::HomeFolder().string(), AppFolders::DataFolder().string());
    MainWindow window(project);
    window.show();
    if (argc > 2)
        window.Flows().OpenFile(argv[2]);
    Settle();

    const char* const pageNames[] = {"editor", "effects", "music", "output"};
    for (const QSize size : {QSize(852, 582), QSize(1280, 860)}) {
        window.resize(size);
        for (int page = 0; page < window.Tabs()->count(); ++page) {
            window.Tabs()->setCurrentIndex(page);
            Settle();
            Save(&window, QString("page-%1-%2x%3").arg(pageNames[page]).arg(size.width()).arg(size.height()));
        }
    }
    window.resize(852, 582);
    window.Tabs()->setCurrentIndex(0);
    Settle();
    auto* editor = static_cast<EditorPage*>(window.Page(PAGE_EDITOR));
    const auto waitForThumbnails = [editor] {
        while (!editor->Thumbnails()->LoaderIdle())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        Settle();
    };
    for (const QSize size : {QSize(852, 582), QSize(1280, 860)}) {
        window.resize(size);
        const QString suffix = QString("-%1x%2").arg(size.width()).arg(size.height());
        editor->MenuCommand(EditorPage::ID_BIG_THUMBNAIL)->trigger();
        waitForThumbnails();
        Save(&window, "page-editor-thumbnails" + suffix);
        editor->Button(EditorPage::IDC_NAMES)->click();
        waitForThumbnails();
        Save(&window, "page-editor-thumbnails-without-names" + suffix);
        editor->Button(EditorPage::IDC_NAMES)->click();
        editor->MenuCommand(EditorPage::ID_DETAIL_LIST)->trigger();
        Settle();
        Save(&window, "page-editor-details" + suffix);
    }
    window.resize(852, 582);
    editor->MenuCommand(EditorPage::ID_BIG_THUMBNAIL)->trigger();
    waitForThumbnails();

    QtPrompter prompter;
    QtFileChooser chooser;
    GrabDialog("dialog-about", [&] { window.Command(ID_HELP_ABOUT)->trigger(); });
    GrabDialog("dialog-quit-question", [&] { window.close(); });
    GrabDialog("dialog-open-project", [&] { window.Command(ID_PROJECT_OPEN)->trigger(); });
    GrabDialog("dialog-settings-normal", [&] { window.Command(ID_PROJECT_SETTINGS)->trigger(); });
    GrabDialog("dialog-settings-option", [&] { window.Command(ID_PROJECT_SETTINGS)->trigger(); },
               [](QWidget* dialog) { static_cast<SettingsDialog*>(dialog)->Tabs()->setCurrentIndex(1); });
    GrabDialog("dialog-tip-of-the-day", [&] { window.Command(ID_HELP_TIPS)->trigger(); });
    GrabDialog("dialog-import-folders", [&] { editor->Button(EditorPage::IDC_IMPORT_FOLDER)->click(); },
               [](QWidget* dialog) {
                   auto* tree = static_cast<FolderImportDialog*>(dialog)->Tree();
                   QTreeWidgetItem* home = tree->topLevelItem(0)->child(0);
                   home->setExpanded(true);
                   if (home->childCount() > 0)
                       home->child(0)->setCheckState(0, Qt::Checked);
               });
    window.Tabs()->setCurrentIndex(PAGE_OUTPUT);
    Settle();
    if (auto* browse = window.findChild<QAbstractButton*>("BrowseButton"))
        GrabDialog("dialog-output-folder", [browse] { browse->click(); });
    return 0;
}
