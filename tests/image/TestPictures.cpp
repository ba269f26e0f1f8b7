/*
 * Builds the pictures the image tests feed to the codecs and compare results against: block
 * patterns and a noisy photo-like gradient as CPixelBuffer, conversions to and from CxImage, a
 * mean channel difference, encoding through the codec registry, a JPEG carrying a hand-built EXIF
 * block, and a byte snapshot of a CxImage. Every failing step goes through Ensure, which throws
 * std::runtime_error, so a broken helper stops the test instead of handing back an empty picture.
 */
#include "TestPictures.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <stdexcept>

#include "image/CEncodeOptions.h"
#include "image/CImageCodecs.h"
#include "image/CJpegCodec.h"

CPixelBuffer TestPictures::Blocks(int width, int height, Kind kind, bool withAlpha, int blockWidth, int blockHeight) {
    // With the default 8 × 6 blocks, each block row starts three colours further on, so blocks
    // stacked above each other never share a colour.
    static const std::uint8_t colours[6][3] = {{220, 30, 30}, {30, 200, 40}, {40, 50, 210},
                                               {240, 240, 60}, {20, 20, 20}, {250, 250, 250}};
    CPixelBuffer picture;
    std::string error;
    Ensure(picture.Allocate(width, height, withAlpha ? CPixelBuffer::ARGB32 : CPixelBuffer::RGB24, error), "allocate");
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = picture.Row(y);
        for (int x = 0; x < width; ++x) {
            // Example with 8 × 6 blocks: x = 17, y = 7 gives 17/8 + (7/6)·3 = 2 + 3 = 5, the
            // near-white colour.
            const int block = (x / blockWidth + y / blockHeight * 3) % 6;
            std::uint8_t rgb[3] = {colours[block][0], colours[block][1], colours[block][2]};
            // Grey turns the block index into a level from 0 to 250 in steps of 50; mono makes odd
            // blocks white and even ones black.
            if (kind == GREY)
                rgb[0] = rgb[1] = rgb[2] = static_cast<std::uint8_t>(block * 50);
            if (kind == MONO)
                rgb[0] = rgb[1] = rgb[2] = block % 2 ? 255 : 0;
            // With alpha the bytes go blue, green, red, alpha, the mirrored order MeanDifference
            // reads back for alpha pictures; alpha alternates between 0 and 255 by block column.
            // Without alpha the bytes are red, green, blue.
            if (withAlpha) {
                row[x * 4] = rgb[2];
                row[x * 4 + 1] = rgb[1];
                row[x * 4 + 2] = rgb[0];
                row[x * 4 + 3] = (x / blockWidth) % 2 ? 255 : 0;
            } else {
                std::memcpy(row + x * 3, rgb, 3);
            }
        }
    }
    return picture;
}

CxImage TestPictures::ToImage(const CPixelBuffer& picture) {
    CxImage image;
    Ensure(image.FromPixelBuffer(picture), "to image");
    return image;
}

CPixelBuffer TestPictures::FromImage(const CxImage& image) {
    CPixelBuffer picture;
    std::string error;
    Ensure(image.ToPixelBuffer(picture, error), "from image");
    return picture;
}

double TestPictures::MeanDifference(const CPixelBuffer& a, const CPixelBuffer& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return 255;
    double sum = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            for (int c = 0; c < 3; ++c) {
                // compare red, green, blue whatever the layouts
                const auto channel = [&](const CPixelBuffer& p) {
                    const std::uint8_t* px = p.Row(y) + x * p.BytesPerPixel();
                    // Alpha pictures store blue first, so channel c sits at index 2 − c there and
                    // at c otherwise; the alpha byte never counts.
                    return p.HasAlpha() ? px[2 - c] : px[c];
                };
                sum += std::abs(channel(a) - channel(b));
            }
    // Averaged over all channel samples: if only red differs by 30 in every pixel, the result is
    // 30 / 3 = 10.
    return sum / (3.0 * a.Width() * a.Height());
}

std::vector<std::uint8_t> TestPictures::Encode(int format, const CPixelBuffer& picture, int quality) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    CEncodeOptions options;
    options.quality = quality;
    // The codec registered for the format does the work, and its error text becomes the exception
    // message on failure.
    Ensure(CImageCodecs::Find(format)->Encode(picture, options, bytes, error), error.c_str());
    return bytes;
}

std::vector<std::uint8_t> TestPictures::JpegWithExif(const CPixelBuffer& picture, int orientation,
                                                     const std::vector<std::uint8_t>& thumbnail) {
    // The output of format 3 is treated as a JPEG: the EXIF segment is inserted right after its
    // first two bytes, the start-of-image marker.
    std::vector<std::uint8_t> jpeg = Encode(3, picture);
    // Little-endian TIFF: IFD0 with the orientation, then IFD1 pointing at the thumbnail.
    std::vector<std::uint8_t> tiff = {'I', 'I', 42, 0, 8, 0, 0, 0};
    // Little-endian writers matching the "II" byte order in the header; put32 writes its low half
    // first.
    const auto put16 = [&](std::uint32_t v) {
        tiff.push_back(static_cast<std::uint8_t>(v));
        tiff.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    const auto put32 = [&](std::uint32_t v) {
        put16(v & 0xFFFF);
        put16(v >> 16);
    };
    put16(1);
    // One entry of 12 bytes: tag 0x0112, TIFF type 3 (short), count 1, the orientation in the
    // first two value bytes and two zero bytes filling the 4-byte value field.
    put16(0x0112), put16(3), put32(1), put16(static_cast<std::uint32_t>(orientation)), put16(0);
    // IFD1 starts after the 8 header bytes, IFD0's 2-byte entry count, its single 12-byte entry
    // and its 4-byte next-IFD offset, so at 26; without a thumbnail the offset written is 0,
    // ending the chain.
    const std::uint32_t ifd1 = 8 + 2 + 12 + 4;
    put32(thumbnail.empty() ? 0 : ifd1);
    if (!thumbnail.empty()) {
        // The thumbnail follows IFD1's count, two 12-byte entries and next-IFD offset: 26 + 2 + 24
        // + 4 = 56. TIFF offsets count from the "II" header, not from the segment start.
        const std::uint32_t data = ifd1 + 2 + 2 * 12 + 4;
        put16(2);
        put16(0x0201), put16(4), put32(1), put32(data);
        put16(0x0202), put16(4), put32(1), put32(static_cast<std::uint32_t>(thumbnail.size()));
        put32(0);
        tiff.insert(tiff.end(), thumbnail.begin(), thumbnail.end());
    }
    std::vector<std::uint8_t> segment = {0xFF, 0xE1, 0, 0, 'E', 'x', 'i', 'f', 0, 0};
    segment.insert(segment.end(), tiff.begin(), tiff.end());
    // The segment length counts everything after the two marker bytes, itself included, and must
    // fit the 16-bit big-endian field written next.
    const std::size_t length = segment.size() - 2;
    Ensure(length < 65536, "EXIF block too large");
    segment[2] = static_cast<std::uint8_t>(length >> 8);
    segment[3] = static_cast<std::uint8_t>(length);
    jpeg.insert(jpeg.begin() + 2, segment.begin(), segment.end());
    return jpeg;
}

std::vector<std::uint8_t> TestPictures::Snapshot(const CxImage& image) {
    // Only the low byte of width, height and bit depth is kept, so the header tells small sizes
    // apart; the row bytes still record every pixel.
    std::vector<std::uint8_t> bytes = {static_cast<std::uint8_t>(image.GetWidth()),
                                       static_cast<std::uint8_t>(image.GetHeight()),
                                       static_cast<std::uint8_t>(image.GetBpp())};
    for (std::uint32_t y = 0; y < image.GetHeight(); ++y) {
        const std::uint8_t* row = image.GetBits(y);
        // GetEffWidth is the stored row length, so any row padding is compared too.
        bytes.insert(bytes.end(), row, row + image.GetEffWidth());
    }
    // The image type ends the snapshot, so a change of type also counts as a change.
    bytes.push_back(static_cast<std::uint8_t>(image.GetType()));
    return bytes;
}

void TestPictures::Ensure(bool condition, const char* what) {
    if (!condition)
        throw std::runtime_error(what);
}

CPixelBuffer TestPictures::PhotoLike(int width, int height) {
    CPixelBuffer picture;
    std::string error;
    Ensure(picture.Allocate(width, height, CPixelBuffer::RGB24, error), "photo-like picture");
    // The fixed seed makes the noise, and so every picture of a given size, the same on each run.
    std::mt19937 noise(7);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = picture.Row(y);
        for (int x = 0; x < width; ++x) {
            const double texture = 30 * std::sin(x * 0.013) * std::cos(y * 0.021);
            const int n = static_cast<int>(noise() % 9) - 4;
            // Red rises from 60 at the left towards 210, green from 90 at the top towards 210,
            // blue sits near 140 with a ±45 ripple, each with noise from −4 to 4; clamping keeps
            // every sum within a byte.
            row[x * 3] = static_cast<std::uint8_t>(std::clamp(60 + x * 150 / width + texture + n, 0.0, 255.0));
            row[x * 3 + 1] = static_cast<std::uint8_t>(std::clamp(90 + y * 120 / height - texture + n, 0.0, 255.0));
            row[x * 3 + 2] = static_cast<std::uint8_t>(std::clamp(140 + texture * 1.5 + n, 0.0, 255.0));
        }
    }
    return picture;
}

std::vector<std::uint8_t> TestPictures::CameraThumbnail(const CPixelBuffer& picture) {
    constexpr int kWidth = 160, kHeight = 120;
    CPixelBuffer thumbnail;
    std::string error;
    Ensure(thumbnail.Allocate(kWidth, kHeight, CPixelBuffer::RGB24, error), "camera thumbnail");
    // Nearest-pixel sampling: pixel (x, y) copies source row y·H/120 and column x·W/160, so a 640
    // × 480 picture gives every fourth pixel; the offsets assume 3 bytes per pixel, so the source
    // must be RGB24.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            std::memcpy(thumbnail.Row(y) + x * 3,
                        picture.Row(y * picture.Height() / kHeight) + x * picture.Width() / kWidth * 3, 3);
    std::vector<std::uint8_t> bytes;
    // Encoded with default options by the JPEG codec itself, not through the format registry.
    Ensure(CJpegCodec().Encode(thumbnail, CEncodeOptions{}, bytes, error), "camera thumbnail JPEG");
    return bytes;
}
