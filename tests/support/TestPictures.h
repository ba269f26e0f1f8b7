#pragma once

#include <QColor>
#include <QImage>

#include <string>

#include "support/TempFolder.h"

// Writes a picture of one colour (PNG unless the name says otherwise) and returns its path.
inline std::string WritePicture(const TempFolder& folder, const std::string& name, int width, int height,
                                QColor colour = Qt::red) {
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(colour);
    const std::string path = folder / name;
    image.save(QString::fromStdString(path));
    return path;
}
