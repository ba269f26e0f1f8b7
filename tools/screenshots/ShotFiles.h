#pragma once

#include <QString>

class QWidget;

// Writes the widget as outFolder/name.png and prints the path (or says why it could not).
void SaveShot(QWidget* widget, const QString& outFolder, const QString& name);
// Lets queued work and painting run: a few rounds of events, then for `milliseconds` more.
void Settle(int milliseconds = 0);
