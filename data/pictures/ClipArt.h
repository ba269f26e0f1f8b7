#pragma once

#include <QImage>

// Clip-art for captions and decorations: bright shapes on black, since black is see-through
// wherever clip-art is pasted. Categories as the picture modify dialog lists them.
struct ClipArt {
    const char* category;
    const char* name;
    void (*paint)(QImage& canvas);
};

const ClipArt* ClipArts(int& count);
// The stand-in for a picture that cannot be read.
QImage DefaultImage();
