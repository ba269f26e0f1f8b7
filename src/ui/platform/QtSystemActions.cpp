/*
 * Desktop actions built on Qt: folders and addresses open through QDesktopServices on the
 * user-interface thread, and power-off is a call to logind's manager on the system D-Bus. The
 * object is installed as the current SystemActions from construction until destruction.
 */
#include "ui/platform/QtSystemActions.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QDesktopServices>
#include <QUrl>

#include "model/RunLog.h"
#include "ui/platform/UiThread.h"

QtSystemActions::QtSystemActions() { Install(this); }

QtSystemActions::~QtSystemActions() { Install(nullptr); }

void QtSystemActions::OpenFolder(const std::string& folder) {
    // Capturing `folder` by reference holds because OnUiThread either runs the lambda at once or
    // blocks until the user-interface thread has run it.
    OnUiThread([&] { QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(folder))); });
}

void QtSystemActions::OpenUrl(const std::string& url) {
    OnUiThread([&] { QDesktopServices::openUrl(QUrl(QString::fromStdString(url))); });
}

bool QtSystemActions::PowerOff() {
    QDBusInterface login("org.freedesktop.login1", "/org/freedesktop/login1", "org.freedesktop.login1.Manager",
                         QDBusConnection::systemBus());
    // Not interactive: the user already agreed in the countdown question.
    const QDBusMessage reply = login.call("PowerOff", false);
    // Any error reply is logged with its text and gives false; any other reply counts as accepted.
    if (reply.type() == QDBusMessage::ErrorMessage) {
        WriteLog("Power off refused: " + reply.errorMessage().toStdString());
        return false;
    }
    return true;
}
