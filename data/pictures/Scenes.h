#pragma once

#include <QImage>
#include <QSize>

// The sample photos: each scene paints itself at any size.
struct Scene {
    const char* name;
    QSize size;
    void (*paint)(QImage& canvas, unsigned seed);
};

const Scene* Scenes(int& count);
