/*
 * Picture file helpers for the model: mapping an extension to a loader format, checking
 * readability from the header, drawing a picture fitted and centred on a white canvas, and
 * rotating a picture into the project's temp folder. FittedOnWhite is the shared path for
 * thumbnails and the cover bitmap. RotateAndSave repoints the picture's renderFile, so later
 * thumbnails and covers, and any further rotation, start from the rotated copy.
 */
#include "model/PictureFiles.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <string_view>

#include "image/CPictureLoader.h"
#include "image/CxImage.h"
#include "image/ImageFormat.h"
#include "model/CPictureItem.h"

namespace {

struct ExtensionType {
    std::string_view extension;
    int type;
};

// Extensions are compared in lower case and several share one format; the first matching row wins.
constexpr ExtensionType kExtensionTypes[] = {
    {"bmp", CXIMAGE_FORMAT_BMP}, {"jpg", CXIMAGE_FORMAT_JPG},   {"jpeg", CXIMAGE_FORMAT_JPG}, {"gif", CXIMAGE_FORMAT_GIF},
    {"png", CXIMAGE_FORMAT_PNG}, {"ico", CXIMAGE_FORMAT_ICO},   {"tiff", CXIMAGE_FORMAT_TIF}, {"tif", CXIMAGE_FORMAT_TIF},
    {"tga", CXIMAGE_FORMAT_TGA}, {"pcx", CXIMAGE_FORMAT_PCX},   {"wbmp", CXIMAGE_FORMAT_WBMP}, {"wmf", CXIMAGE_FORMAT_WMF},
    {"emf", CXIMAGE_FORMAT_WMF}, {"jp2", CXIMAGE_FORMAT_JP2},   {"j2k", CXIMAGE_FORMAT_JP2},  {"jpc", CXIMAGE_FORMAT_JPC},
    {"j2c", CXIMAGE_FORMAT_JPC}, {"pgx", CXIMAGE_FORMAT_PGX},   {"ras", CXIMAGE_FORMAT_RAS},  {"pnm", CXIMAGE_FORMAT_PNM},
    {"pgm", CXIMAGE_FORMAT_PNM}, {"ppm", CXIMAGE_FORMAT_PNM},   {"heic", CXIMAGE_FORMAT_HEIF}, {"heif", CXIMAGE_FORMAT_HEIF},
    {"webp", CXIMAGE_FORMAT_WEBP}, {"avif", CXIMAGE_FORMAT_AVIF},
};

constexpr std::array<QSize, 4> kThumbnailSizes{QSize(60, 45), QSize(80, 60), QSize(160, 120), QSize(320, 240)};

}  // namespace

QSize PictureFiles::ThumbnailSize(int sizeIndex) {
    // The index is clamped as a size_t, so a negative index wraps to a huge value and gives the
    // largest size: -1 gives 320x240.
    return kThumbnailSizes[std::clamp<std::size_t>(sizeIndex, 0, kThumbnailSizes.size() - 1)];
}

int PictureFiles::ImageTypeOfExtension(const std::string& path) {
    // The last dot is used, so "a.b.JPG" gives "JPG"; a dot only in a folder name gives text that
    // no row matches.
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos)
        return CXIMAGE_FORMAT_UNKNOWN;
    std::string extension = path.substr(dot + 1);
    // Lower-casing lets "PHOTO.JPG" match the "jpg" row.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const ExtensionType& entry : kExtensionTypes)
        if (entry.extension == extension)
            return entry.type;
    return CXIMAGE_FORMAT_UNKNOWN;
}

bool PictureFiles::IsReadablePicture(const std::string& path) {
    // The header tells, as the desktop's image libraries open a picture: a project of thousands
    // of photos opens in moments.
    return CPictureLoader().ReadHeader(path);
}

QImage PictureFiles::FittedOnWhite(const std::string& path, QSize canvas) {
    QImage result(canvas, QImage::Format_RGB888);
    // The white canvas is returned even when loading fails, so an unreadable picture shows as a
    // blank white box.
    result.fill(Qt::white);
    CPictureLoader loader;
    CPixelBuffer pixels;
    if (!loader.Load(path, {canvas.width(), canvas.height(), true}, pixels))
        return result;
    // The fit comes from the picture's own size: a JPEG decoded at 1/8 rounds its sides up, and
    // fitting those would leave the cover a pixel short.
    const float sourceWidth = float(loader.LastSourceWidth()), sourceHeight = float(loader.LastSourceHeight());
    // 4000x3000 into 160x120 gives scale 0.04 and fills the canvas; 3000x4000 gives scale 0.03, so
    // 90x120 drawn at x 35.
    const float scale = std::min(float(canvas.width()) / sourceWidth, float(canvas.height()) / sourceHeight);
    // At least one pixel on each side, so a very thin picture still draws.
    const int width = std::max(1, static_cast<int>(sourceWidth * scale));
    const int height = std::max(1, static_cast<int>(sourceHeight * scale));
    QPainter painter(&result);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QPoint((canvas.width() - width) / 2, (canvas.height() - height) / 2),
                      pixels.ToQImage().scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return result;
}

void PictureFiles::MakeThumbnail(CPictureItem& picture, int sizeIndex, bool force) {
    // A cached thumbnail is kept unless forced, so a new size index needs force to take effect.
    if (picture.thumbnail.isNull() || force)
        picture.thumbnail = FittedOnWhite(picture.renderFile, ThumbnailSize(sizeIndex));
}

bool PictureFiles::SaveCoverImage(const CPictureItem& picture, const std::string& path) {
    // Saved as BMP at the cover size; false when the save fails.
    return FittedOnWhite(picture.renderFile, kCoverSize).save(QString::fromStdString(path), "BMP");
}

int PictureFiles::RotateLeftAndSave(CPictureItem& picture, const std::string& projectFolder) {
    return RotateAndSave(picture, projectFolder, true);
}

int PictureFiles::RotateRightAndSave(CPictureItem& picture, const std::string& projectFolder) {
    return RotateAndSave(picture, projectFolder, false);
}

int PictureFiles::RotateAndSave(CPictureItem& picture, const std::string& projectFolder, bool left) {
    // An unknown extension fails before any loading, and the same format is used to save.
    const int type = ImageTypeOfExtension(picture.renderFile);
    if (type == CXIMAGE_FORMAT_UNKNOWN)
        return -1;
    CxImage image;
    if (!image.Load(picture.renderFile, type))
        return -1;
    if (!(left ? image.RotateLeft() : image.RotateRight()))
        return -1;
    // The rotated copy is saved under the temp folder with the picture's file name; renderFile
    // changes only after the save succeeds, so any failure leaves the picture pointing where it
    // did.
    const std::string target = projectFolder + "/temp/" + picture.fileName;
    if (!image.Save(target, type))
        return -1;
    picture.renderFile = target;
    return 0;
}
