#pragma once

#include <QString>

class CImageLine;
class QWidget;

// The image line on its slideshow's first cells, drawn with `grabbed` around it: two cells
// selected with a gold drop bar on a target (after, then before), a transition highlighted, a
// duration being edited. Needs a slideshow of five pictures or more.
void GrabImageLine(CImageLine& line, QWidget& grabbed, const QString& outFolder, const QString& prefix);
