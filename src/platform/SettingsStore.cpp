/*
 * Reads and writes single keys of settings.ini in the home folder through QSettings in INI format.
 */
#include "platform/SettingsStore.h"

#include <QSettings>
#include <QString>

#include "platform/AppFolders.h"

namespace {

// Each call opens its own QSettings on the file, and HomeFolder creates the folder when it is
// missing.
QSettings Store() {
    return QSettings(QString::fromStdString((AppFolders::HomeFolder() / "settings.ini").string()),
                     QSettings::IniFormat);
}

}  // namespace

std::string SettingsStore::Value(const std::string& key, const std::string& fallback) {
    return Store().value(QString::fromStdString(key), QString::fromStdString(fallback)).toString().toStdString();
}

void SettingsStore::SetValue(const std::string& key, const std::string& value) {
    Store().setValue(QString::fromStdString(key), QString::fromStdString(value));
}
