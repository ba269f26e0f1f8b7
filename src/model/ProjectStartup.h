#pragma once

#include <string>

class CProject;

// Start-up of the project object: paths below the home and data folders, the preferences, a
// fresh project folder, the first free project file name and the output profiles.
void InitProject(CProject& project, const std::string& homeFolder, const std::string& dataFolder);
