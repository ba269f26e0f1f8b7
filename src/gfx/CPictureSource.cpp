/*
 * Loads a picture file in two stages. Open keeps the bytes of a JPEG and reads only its upright
 * size, while other formats are decoded at once. Decode then decodes the kept bytes a single time
 * at the requested cover size. Resample turns the decoded pixels into an opaque bitmap of any
 * size.
 */
#include "gfx/CPictureSource.h"

#include <algorithm>
#include <vector>

#include "gfx/AreaScale.h"
#include "image/CFileBytes.h"
#include "image/CJpegCodec.h"
#include "image/CPictureLoader.h"

bool CPictureSource::Load(const std::string& path, int coverWidth, int coverHeight) {
    return Open(path) && Decode(coverWidth, coverHeight);
}

bool CPictureSource::Open(const std::string& path) {
    Release();
    std::string error;
    if (!CFileBytes::Read(path, bytes, error))
        return false;
    if (CJpegCodec::ReadUprightSize(bytes, width, height, error))
        return true;
    // Only JPEGs decode smaller than they are, so anything else is decoded whole right away.
    const bool decoded = Decode(0, 0);
    if (decoded) {
        width = pixels.Width();
        height = pixels.Height();
    }
    return decoded;
}

bool CPictureSource::Decode(int coverWidth, int coverHeight) {
    // Pixels that are already decoded, such as those of a non-JPEG decoded by Open, are kept
    // whatever size is asked for.
    if (!pixels.Empty())
        return true;
    CPictureLoader loader;
    const bool decoded = !bytes.empty() && loader.Decode(bytes, {coverWidth, coverHeight, false}, pixels);
    bytes = {};
    if (!decoded)
        Release();
    return decoded;
}

void CPictureSource::Release() {
    bytes = {};
    pixels.Reset();
    width = 0;
    height = 0;
}

CBitmap CPictureSource::Resample(int targetWidth, int targetHeight) const {
    if (pixels.Empty() || targetWidth <= 0 || targetHeight <= 0)
        return CBitmap(std::max(targetWidth, 0), std::max(targetHeight, 0), CBitmap::RGB24);
    // Area averaging is used only when neither side grows; a single growing side sends the whole
    // resample through Qt's smooth scaling.
    if (targetWidth <= pixels.Width() && targetHeight <= pixels.Height())
        return AreaScale(pixels, targetWidth, targetHeight);
    const QImage scaled = pixels.ToQImage().scaled(targetWidth, targetHeight, Qt::IgnoreAspectRatio,
                                                   Qt::SmoothTransformation);
    return CBitmap::FromImage(scaled, CBitmap::RGB24);
}
