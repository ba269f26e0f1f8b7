#pragma once

#include <QImage>

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "model/CPictureEdit.h"
#include "model/CPictureSetting.h"

// One picture of a slideshow with its timing, effect, transition and edits.
class CPictureItem {
public:
    // A picture of a file that can be opened and whose status can be read; nullptr otherwise.
    static std::unique_ptr<CPictureItem> FromFile(const std::string& path);

    int sortIndex = 0;
    std::string originalFile;
    std::string renderFile;  // what is shown and produced: the source, or its edited copy
    std::string fileName;
    std::time_t fileTime = 0;
    CPictureSetting setting;
    int startSeconds = 0;
    std::string startText = "00:00:00";
    std::string editedFile;
    std::vector<std::unique_ptr<CPictureEdit>> edits;
    int brightnessPos = 0;
    int contrastPos = 0;
    int sharpenTimes = 0;
    int softenTimes = 0;
    std::uint8_t edited = 0;
    std::uint8_t modified = 0;      // changed in the picture modify dialog and not saved yet
    std::uint8_t captionFonts = 0;  // the captions' edits carry their complete font description
    std::uint64_t fileSize = 0;
    std::string sizeText;
    std::string typeName;
    int iconIndex = 0;
    QImage thumbnail;

    const std::string& StartText() const { return startText; }
};
