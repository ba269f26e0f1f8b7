#pragma once

#include <QString>

class CProject;
class MainWindow;

// The effects page with a transition chosen and its preview playing, at the first size and
// larger, and three transition settings dialogs, as PNG files in outFolder.
void GrabEffectsShots(MainWindow& window, CProject& project, const QString& outFolder);
