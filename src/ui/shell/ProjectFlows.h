#pragma once

#include <functional>
#include <string>

#include <QObject>

class CProject;

// New, Open, Save, Save As, Exit and closing the window, with their questions. The main window
// routes its commands here; the pages hear of a replaced project through the signals.
class ProjectFlows : public QObject {
    Q_OBJECT
public:
    explicit ProjectFlows(CProject& project, QObject* parent = nullptr);

    // The output page's production, asked about before the application ends.
    std::function<bool()> productionRunning = [] { return false; };
    std::function<void()> stopProduction = [] {};

    void New();
    // Asks for a project file, then opens it.
    void Open();
    // Opens the given project file with Open's questions (command line, a dropped file).
    void OpenFile(const std::string& path);
    void Save();
    void SaveAs();
    // True when the application may end.
    bool Exit();
    bool Close();
    // Ends without questions (the session ends): production stops, the preferences are written.
    void ForceQuit();

    // Removes the folders of a project that was never saved: its temporary folder, then its
    // output and project folders when empty.
    void DiscardUnsavedFolders();

signals:
    // The editor page lets go of its picture list before the slideshows go.
    void aboutToReplaceProject();
    void projectReplaced();
    // Music and previews stop before the window closes.
    void stopPlayback();

private:
    // The save of a question answered Yes; false when the project could not be written.
    bool SaveAsked();
    // Whether to go on after asking to save a modified project.
    bool SaveIfWanted(const char* question);
    bool StopProductionIfWanted();

    CProject& project;
};
