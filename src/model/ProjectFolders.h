#pragma once

#include <string>

class CProject;

// The next numbered project folder below base: one past the highest "Project_<n>" there
// (files count too; a name without digits counts as 0). Not created here.
std::string NewProjectFolder(const std::string& base);
// A fresh project folder below the home folder with its "temp" and "Output" folders, made the
// project's own.
void NewProjectFolders(CProject& project);
// The first "project<n>.prg" in the home folder, counting from 0, that does not exist yet.
void NewProjectFile(CProject& project);
