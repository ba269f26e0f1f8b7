/*
 * Turns picture files or bytes into upright pixel buffers no larger than a request needs, and
 * records facts about the last picture read. Load and Decode catch allocation failure and hand the
 * work to DecodeBytes, which first tries the EXIF thumbnail and then the codec registry, before
 * working out the full upright source size. ReadHeader reads a JPEG's size from its first megabyte
 * without decoding. For any other file it falls back to a full Load at a 1 × 1 cover.
 */
#include "image/CPictureLoader.h"

#include <cstdio>
#include <cstdlib>
#include <new>

#include "image/CExifReader.h"
#include "image/CFileBytes.h"
#include "image/CImageCodecs.h"
#include "image/CJpegCodec.h"
#include "image/ImageFormat.h"
#include "platform/UniqueFile.h"

namespace {
// A thumbnail whose shape differs more than this from the picture is letterboxed or cropped.
constexpr double MAX_ASPECT_DIFFERENCE = 0.02;
}  // namespace

bool CPictureLoader::Load(const std::string& path, const Request& request, CPixelBuffer& out) {
    try {
        std::vector<std::uint8_t> bytes;
        if (!CFileBytes::Read(path, bytes, lastError))
            return false;
        // Codec errors carry no path, so it is put in front here; a read error from CFileBytes is
        // passed on as it is.
        if (!DecodeBytes(bytes, request, out)) {
            lastError = path + ": " + lastError;
            return false;
        }
        return true;
    } catch (const std::bad_alloc&) {
        lastError = path + ": out of memory";
        return false;
    }
}

bool CPictureLoader::ReadHeader(const std::string& path) {
    // Far more than the markers before a JPEG's image data take, EXIF and colour profiles included.
    constexpr std::size_t kHead = 1 << 20;
    std::vector<std::uint8_t> head(kHead);
    std::size_t read = 0;
    bool whole = false;
    if (const UniqueFile file = OpenFile(path.c_str(), "rb")) {
        read = std::fread(head.data(), 1, head.size(), file.get());
        // A file shorter than the buffer has been read whole; one of exactly 1 MB counts as not
        // whole and takes the decode path below.
        whole = read < head.size();
    } else {
        lastError = path + ": cannot be opened";
        return false;
    }
    head.resize(read);
    const CJpegCodec jpeg;
    std::string error;
    // A header cut short by the head's end is read whole below.
    if (jpeg.Detect(head) && CJpegCodec::ReadUprightSize(head, sourceWidth, sourceHeight, error) &&
        CPixelBuffer::CheckSize(sourceWidth, sourceHeight, error)) {
        lastFormat = CXIMAGE_FORMAT_JPG;
        return true;
    }
    // A JPEG whose header fails even though the whole file was read cannot be helped by decoding,
    // so its error is reported here.
    if (whole && jpeg.Detect(head)) {
        lastError = path + ": " + error;
        return false;
    }
    CPixelBuffer pixels;
    // A cover of 1 × 1 lets a JPEG decode at its smallest DCT scale or from its thumbnail, and
    // Load sets the format and the source size.
    return Load(path, {1, 1, true}, pixels);
}

bool CPictureLoader::Decode(std::span<const std::uint8_t> bytes, const Request& request, CPixelBuffer& out) {
    try {
        return DecodeBytes(bytes, request, out);
    } catch (const std::bad_alloc&) {
        lastError = "out of memory";
        return false;
    }
}

bool CPictureLoader::DecodeBytes(std::span<const std::uint8_t> bytes, const Request& request, CPixelBuffer& out) {
    // Cleared first so that a failed decode leaves no size from the previous picture.
    usedThumbnail = false;
    sourceWidth = sourceHeight = 0;
    // A full-size request never takes the thumbnail, however large it is.
    const bool covering = request.coverWidth > 0 || request.coverHeight > 0;
    if (request.thumbnail && covering && DecodeExifThumbnail(bytes, request, out)) {
        usedThumbnail = true;
        lastFormat = CXIMAGE_FORMAT_JPG;
        return true;
    }
    CDecodeOptions options;
    options.coverWidth = request.coverWidth;
    options.coverHeight = request.coverHeight;
    std::string error;
    int format = 0;
    CPixelBuffer picture;
    if (!CImageCodecs::Decode(bytes, CXIMAGE_FORMAT_UNKNOWN, options, picture, format, error, &lastError))
        return false;
    // Only JPEGs come back smaller than they are.
    if (format != CXIMAGE_FORMAT_JPG || !covering ||
        !CJpegCodec::ReadUprightSize(bytes, sourceWidth, sourceHeight, error)) {
        sourceWidth = picture.Width();
        sourceHeight = picture.Height();
    }
    lastFormat = format;
    out = std::move(picture);
    return true;
}

bool CPictureLoader::DecodeExifThumbnail(std::span<const std::uint8_t> bytes, const Request& request,
                                         CPixelBuffer& out) {
    CExifReader exif;
    if (!exif.Parse(CExifReader::FindInJpeg(bytes)) || exif.thumbnail.empty())
        return false;
    int width = 0, height = 0, thumbWidth = 0, thumbHeight = 0;
    std::string error;
    if (!CJpegCodec::ReadSize(bytes, width, height, error) ||
        !CJpegCodec::ReadSize(exif.thumbnail, thumbWidth, thumbHeight, error))
        return false;
    // A 4000 × 3000 photo (1.333) accepts a 160 × 120 thumbnail but refuses 160 × 90 (1.778),
    // since the allowed gap is 2% of 1.333, about 0.027.
    const double aspect = double(width) / height, thumbAspect = double(thumbWidth) / thumbHeight;
    if (std::abs(aspect - thumbAspect) > MAX_ASPECT_DIFFERENCE * aspect)
        return false;
    // The thumbnail is stored the way the picture is, so it turns the same way.
    const bool sideways = exif.Sideways();
    // The cover is upright while the thumbnail is stored unturned, so a sideways picture compares
    // a 100 × 200 cover against 200 × 100 stored pixels.
    const int needWidth = sideways ? request.coverHeight : request.coverWidth;
    const int needHeight = sideways ? request.coverWidth : request.coverHeight;
    if (thumbWidth < needWidth || thumbHeight < needHeight)
        return false;
    CPixelBuffer picture;
    const int denominator = CJpegCodec::ChooseScale(thumbWidth, thumbHeight, needWidth, needHeight);
    if (!CJpegCodec::DecodeScaled(exif.thumbnail, denominator, picture, error) ||
        !picture.ApplyOrientation(exif.orientation, error))
        return false;
    out = std::move(picture);
    // The source size is the main picture's, turned upright, not the thumbnail's.
    sourceWidth = sideways ? height : width;
    sourceHeight = sideways ? width : height;
    return true;
}
