/*
 * Implements FileChooser with Qt's modal file and folder dialogs, each run through OnUiThread and
 * parented on the active window. The constructor installs the instance and the destructor removes
 * it, so it serves only while it lives. Cancelling yields an empty list or string, as Qt's dialogs
 * return.
 */
#include "ui/platform/QtFileChooser.h"

#include <QApplication>
#include <QFileDialog>

#include "ui/platform/UiThread.h"

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

QtFileChooser::QtFileChooser() { Install(this); }

QtFileChooser::~QtFileChooser() { Install(nullptr); }

// Joins one entry per filter with ";;". For description "Project Files (*.prg)" and patterns
// "*.prg;*.bak" the entry is "Project Files (*.prg *.bak)".
QString QtFileChooser::FilterText(const std::vector<FileFilter>& filters) {
    QStringList entries;
    for (const FileFilter& filter : filters) {
        // Descriptions may already show their patterns ("Project Files (*.prg)"); the dialog
        // reads the patterns from the last parentheses, so they are written once.
        QString description = Q(filter.description).trimmed();
        // Only the last parenthesised group is cut: "A (x) B (*.y)" becomes "A (x) B".
        if (description.endsWith(')') && description.contains('('))
            description = description.left(description.lastIndexOf('(')).trimmed();
        entries << description + " (" + Q(filter.patterns).replace(';', ' ') + ")";
    }
    return entries.join(";;");
}

std::vector<std::string> QtFileChooser::OpenFiles(const std::string& title, const std::string& startFolder,
                                                  const std::vector<FileFilter>& filters) {
    return OnUiThread([&] {
        std::vector<std::string> chosen;
        for (const QString& file :
             QFileDialog::getOpenFileNames(QApplication::activeWindow(), Q(title), Q(startFolder), FilterText(filters)))
            chosen.push_back(file.toStdString());
        return chosen;
    });
}

std::string QtFileChooser::SaveFile(const std::string& title, const std::string& startPath,
                                    const std::vector<FileFilter>& filters) {
    return OnUiThread([&] {
        return QFileDialog::getSaveFileName(QApplication::activeWindow(), Q(title), Q(startPath), FilterText(filters))
            .toStdString();
    });
}

std::string QtFileChooser::ChooseFolder(const std::string& title, const std::string& startFolder) {
    return OnUiThread([&] {
        return QFileDialog::getExistingDirectory(QApplication::activeWindow(), Q(title), Q(startFolder))
            .toStdString();
    });
}
