/*
 * Saves widget captures as PNG files and pumps the Qt event loop so pending layout and painting
 * finish before a capture.
 */
#include "ShotFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <QWidget>

#include <cstdio>

void SaveShot(QWidget* widget, const QString& outFolder, const QString& name) {
    const QString path = QDir(outFolder).filePath(name + ".png");
    if (widget->grab().save(path))
        std::printf("%s\n", qPrintable(path));
    else
        std::fprintf(stderr, "vistamo-screenshots: cannot write %s\n", qPrintable(path));
}

void Settle(int milliseconds) {
    // Repeated passes flush events posted by earlier events; with milliseconds at zero, only these
    // passes run.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds) {
        QCoreApplication::processEvents();
        // Sleeping briefly avoids busy-spinning between event passes.
        QThread::msleep(10);
    }
}
