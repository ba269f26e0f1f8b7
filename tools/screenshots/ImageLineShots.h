#pragma once

#include <QString>

class CProject;

// The image line alone, about 900 pixels wide, on the project's first slideshow: two cells
// selected with a gold drop bar on a target, a transition highlighted, a duration being edited.
void GrabImageLine(CProject& project, const QString& outFolder);
