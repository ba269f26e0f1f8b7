#pragma once

#include <string>
#include <string_view>

class CProject;

// The project file (".prg"): the project's folders and, for every slideshow, its name, cover,
// music and pictures with their settings, transitions and edits.

// Writes projectFile when the project is modified: true when written, and then "Save to '…'
// Success!" when asked. The old file stays whole when writing fails, and the project stays
// modified.
bool SaveProject(CProject& project, bool showMessage);
// Reads projectFile into the emptied project; true when the whole file was read. What was read
// before a missing element stays.
bool LoadProject(CProject& project);

// The text SaveProject writes.
std::string ProjectFileText(const CProject& project);
// What LoadProject does once it has the file's text (already converted from UTF-16).
bool ReadProjectFileText(CProject& project, std::string_view text);
