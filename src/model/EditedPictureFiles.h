#pragma once

#include <memory>
#include <string>

class CPictureEdit;

// Where the picture modify dialog keeps an edited picture, and how it knows that a picture has one.
namespace EditedPictureFiles {

// The file name after the last slash with the four characters from its first dot removed:
// photo.jpg gives "photo", photo.jpeg gives "photog".
std::string Stem(const std::string& path);
// <working folder>/temp/<stem>.bmp
std::string EditedBitmapPath(const std::string& workingFolder, const std::string& sourcePath);
// Whether the folder holds a file whose stem is the given one.
bool FolderHoldsStem(const std::string& folder, const std::string& stem);

// A copy of an edit record of any kind.
std::unique_ptr<CPictureEdit> CopyEdit(const CPictureEdit& edit);

}  // namespace EditedPictureFiles
