#pragma once

#include <memory>
#include <string>
#include <vector>

class CanvasItems;
class CanvasPictures;
class CPictureEdit;
class CPictureItem;

// Saving an edited picture: the full picture with every caption and clip-art burned in, written as
// <working folder>/temp/<stem>.bmp, and the picture record pointed at it with the edits that make it.
class PictureSaver {
public:
    // True when the bitmap was written and the record follows it; false (record unchanged, no
    // half-written bitmap) otherwise. `target` receives the bitmap's path either way.
    static bool Save(CPictureItem& picture, const std::string& workingFolder, const CanvasPictures& pictures,
                     const std::vector<std::unique_ptr<CPictureEdit>>& pending, const CanvasItems& items,
                     std::string& target);
};
