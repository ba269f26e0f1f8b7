/*
 * Runs the desktop application from start to exit status. The application's name, style and icon
 * are set first. A start that is not the only instance for the home folder ends there. Next the
 * platform services are installed, then the project is initialised and the main window is shown. A
 * file named on the command line is opened once the event loop runs, and a termination request is
 * routed to MainWindow::EndSession.
 */
#include "ui/shell/AppStartup.h"

#include <QApplication>
#include <QIcon>
#include <QStyleFactory>
#include <QTimer>

#include "model/CProject.h"
#include "model/ProjectStartup.h"
#include "model/ReferenceFile.h"
#include "model/RunLog.h"
#include "platform/AppFolders.h"
#include "produce/FfmpegLog.h"
#include "ui/platform/QtFileChooser.h"
#include "ui/platform/QtPrompter.h"
#include "ui/platform/QtSystemActions.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/QtProjectObserver.h"
#include "ui/shell/SingleInstance.h"
#include "ui/shell/TerminationSignals.h"

int RunVistamo(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Vistamo");
    QApplication::setDesktopFileName("vistamo");
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    const QString icon = QString::fromStdString((AppFolders::DataFolder() / "res" / "vistamo.svg").string());
    QApplication::setWindowIcon(QIcon::fromTheme("vistamo", QIcon(icon)));

    const std::string home = AppFolders::HomeFolder().string();
    SingleInstance instance(QString::fromStdString(home));
    // A second start leaves with status 0 before any project or window is built.
    if (!instance.First())
        return 0;

    FfmpegLog::RouteToRunLog();
    // Declared before the project and the window, these are destroyed after them, so questions and
    // file choosers stay installed while the window closes.
    QtPrompter prompter;
    QtFileChooser chooser;
    QtSystemActions actions;

    // Nobody is there to answer questions at a session's end: see MainWindow::EndSession.
    TerminationSignals termination;

    CProject project(AppFolders::DataFolder().string());
    InitProject(project, home, AppFolders::DataFolder().string());
    WriteLog("Software start!");

    MainWindow window(project);
    QtProjectObserver observer(window.Notices());
    window.show();
    window.Started();

    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1) {
        const std::string file = arguments.at(1).toStdString();
        // The zero-delay timer defers opening until exec runs, so its questions appear over the
        // shown window. `file` is captured by value because it goes out of scope when this block
        // ends.
        QTimer::singleShot(0, &window, [&window, file] { window.Flows().OpenFile(file); });
    }
    // The queued end of a session closes through EndSession, which asks nothing.
    QObject::connect(&termination, &TerminationSignals::terminationRequested, &window, &MainWindow::EndSession);
    return QApplication::exec();
}
