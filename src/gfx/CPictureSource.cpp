#include "gfx/CPictureSource.h"

#include <algorithm>
#include <vector>

#include "gfx/AreaScale.h"
#include "image/CExifReader.h"
#include "image/CFileBytes.h"
#include "image/CJpegCodec.h"
#include "image/CPictureLoader.h"
#include "image/ImageFormat.h"

namespace {

// Exif orientations 5 to 8 turn the stored picture by a quarter.
constexpr int kFirstSidewaysOrientation = 5;

}  // namespace

bool CPictureSource::Load(const std::string& path, int coverWidth, int coverHeight) {
    Release();
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!CFileBytes::Read(path, bytes, error))
        return false;
    CPictureLoader loader;
    CPixelBuffer decoded;
    if (!loader.Decode(bytes, {coverWidth, coverHeight, false}, decoded))
        return false;
    width = decoded.Width();
    height = decoded.Height();
    // A JPEG may come DCT-scaled: its full size is in its header.
    int storedWidth = 0, storedHeight = 0;
    if (loader.LastFormat() == CXIMAGE_FORMAT_JPG && CJpegCodec::ReadSize(bytes, storedWidth, storedHeight, error)) {
        CExifReader exif;
        const bool sideways = exif.Parse(CExifReader::FindInJpeg(bytes)) && exif.orientation >= kFirstSidewaysOrientation;
        width = sideways ? storedHeight : storedWidth;
        height = sideways ? storedWidth : storedHeight;
    }
    pixels = std::move(decoded);
    return true;
}

void CPictureSource::Release() {
    pixels.Reset();
    width = 0;
    height = 0;
}

CBitmap CPictureSource::Resample(int targetWidth, int targetHeight) const {
    if (pixels.Empty() || targetWidth <= 0 || targetHeight <= 0)
        return CBitmap(std::max(targetWidth, 0), std::max(targetHeight, 0), CBitmap::RGB24);
    if (targetWidth <= pixels.Width() && targetHeight <= pixels.Height())
        return AreaScale(pixels, targetWidth, targetHeight);
    const QImage scaled = pixels.ToQImage().scaled(targetWidth, targetHeight, Qt::IgnoreAspectRatio,
                                                   Qt::SmoothTransformation);
    return CBitmap::FromImage(scaled, CBitmap::RGB24);
}
