#pragma once

#include <string>

class CProject;
class Notifications;

// What the settings dialog shows and saves.
struct SettingsChoice {
    std::string workingFolder;
    int aspectRatio = 0;  // 0 = 4:3, 1 = 16:9
    bool loopAudio = true;
    bool randomTransition = true;
    bool randomImageEffect = false;
    int displaySeconds = 3;     // 1 … 60
    int transitionSeconds = 2;  // 1 … 10

    static SettingsChoice FromProject(const CProject& project);
    // Stores the choice in the project and the preferences, moving the temporary folder when the
    // working folder changed. A longer display time that would pass the capacity limit is undone;
    // the display time kept is returned.
    int Save(CProject& project, Notifications& notifications) const;

private:
    static void MoveTempFolder(CProject& project, const std::string& newTemp);
};
