#pragma once

#include <QImage>
#include <QSize>

#include <string>

class CPictureItem;

// What the project does with a picture's files: reading it for a check, a thumbnail or a cover,
// and turning it into a copy in the temporary folder.
class PictureFiles {
public:
    static constexpr QSize kCoverSize{80, 60};
    // Thumbnail sizes by index: 60 × 45, 80 × 60, 160 × 120, 320 × 240.
    static QSize ThumbnailSize(int sizeIndex);

    // The picture file's format number from its extension (lower-cased); 0 when unknown.
    static int ImageTypeOfExtension(const std::string& path);
    static bool IsReadablePicture(const std::string& path);

    // The picture scaled to fit a white canvas and centred; a white canvas when it cannot be read.
    static QImage FittedOnWhite(const std::string& path, QSize canvas);
    static void MakeThumbnail(CPictureItem& picture, int sizeIndex, bool force);
    // Writes the 80 × 60 cover bitmap (BMP) of the picture; false when it cannot be written.
    static bool SaveCoverImage(const CPictureItem& picture, const std::string& path);

    // Turns the picture a quarter turn and stores it as projectFolder/temp/<file name>, which
    // becomes its renderFile: 0 when done, -1 (nothing changed) when not.
    static int RotateLeftAndSave(CPictureItem& picture, const std::string& projectFolder);
    static int RotateRightAndSave(CPictureItem& picture, const std::string& projectFolder);

private:
    static int RotateAndSave(CPictureItem& picture, const std::string& projectFolder, bool left);
};
