// Paints the pictures of the data folder: the sample photos of the demo and the previews, the
// stand-in for unreadable pictures, and the clip-art.
//   make_pictures DATA_FOLDER
#include <QDir>
#include <QImage>

#include <cstdio>
#include <string>

#include "ClipArt.h"
#include "Scenes.h"

namespace {

bool Save(const QImage& image, const QString& path, const char* format, int quality = -1) {
    QDir().mkpath(QFileInfo(path).path());
    if (image.save(path, format, quality))
        return true;
    std::fprintf(stderr, "make_pictures: cannot write %s\n", qPrintable(path));
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_pictures DATA_FOLDER\n");
        return 2;
    }
    const QString data = QString::fromLocal8Bit(argv[1]);
    bool ok = true;

    int sceneCount = 0;
    const Scene* scenes = Scenes(sceneCount);
    for (int i = 0; i < sceneCount; ++i) {
        QImage photo(scenes[i].size, QImage::Format_RGB32);
        scenes[i].paint(photo, 1000u + unsigned(i));
        ok &= Save(photo, data + QString("/samples/%1_%2.jpg").arg(i + 1, 2, 10, QChar('0')).arg(scenes[i].name),
                   "JPEG", 92);
        if (i < 2)  // the effects page previews its transitions between these two
            ok &= Save(photo.scaled(640, 480, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
                       data + QString("/menu_pic/%1.jpg").arg(i), "JPEG", 90);
    }

    ok &= Save(DefaultImage(), data + "/res/defaultImage.bmp", "BMP");

    int clipArtCount = 0;
    const ClipArt* clipArt = ClipArts(clipArtCount);
    for (int i = 0; i < clipArtCount; ++i) {
        QImage image(128, 128, QImage::Format_RGB32);
        image.fill(Qt::black);
        clipArt[i].paint(image);
        ok &= Save(image, data + QString("/decorate_pics/%1/%2.png").arg(clipArt[i].category, clipArt[i].name), "PNG");
    }
    return ok ? 0 : 1;
}
