/*
 * Checks CxImage file reading and writing across every writable format, and the codecs behind it.
 * FormatTest runs each FORMATS entry through a save-and-load round trip and through damaged
 * copies, keeping its files in a TempFolder per test. TestPictures builds the block pictures,
 * encodes them, converts between CPixelBuffer and CxImage, and takes the snapshots and mean
 * differences the checks compare. The remaining tests cover alpha, format detection by content,
 * error messages, oversized headers and TIFF orientation, several of them calling a codec from
 * CImageCodecs directly instead of going through CxImage.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "TestPictures.h"
#include "image/CImageCodecs.h"
#include "image/CxImage.h"
#include "image/ImageFormat.h"
#include "support/TempFolder.h"

namespace {

// One parameter of FormatTest: the format constant, the extension used for file and test names,
// the kind of picture the format can hold, and the loss allowed.
struct FormatCase {
    int format;
    const char* extension;
    // Picks a picture the format can carry: MONO for WBMP, GREY for PGX, COLOUR for the rest.
    TestPictures::Kind kind;
    // A tolerance of 0 means every channel must come back exactly.
    double tolerance;  // mean absolute channel difference allowed after a round trip
};

// Every writable format, with the loss it may have.
const FormatCase FORMATS[] = {
    {CXIMAGE_FORMAT_BMP, "bmp", TestPictures::COLOUR, 0},   {CXIMAGE_FORMAT_GIF, "gif", TestPictures::COLOUR, 0},
    {CXIMAGE_FORMAT_JPG, "jpg", TestPictures::COLOUR, 6},   {CXIMAGE_FORMAT_PNG, "png", TestPictures::COLOUR, 0},
    {CXIMAGE_FORMAT_ICO, "ico", TestPictures::COLOUR, 0},   {CXIMAGE_FORMAT_TIF, "tif", TestPictures::COLOUR, 0},
    {CXIMAGE_FORMAT_TGA, "tga", TestPictures::COLOUR, 0},   {CXIMAGE_FORMAT_PCX, "pcx", TestPictures::COLOUR, 0},
    {CXIMAGE_FORMAT_WBMP, "wbmp", TestPictures::MONO, 0},   {CXIMAGE_FORMAT_JP2, "jp2", TestPictures::COLOUR, 0},
    {CXIMAGE_FORMAT_JPC, "jpc", TestPictures::COLOUR, 0},   {CXIMAGE_FORMAT_PGX, "pgx", TestPictures::GREY, 0},
    {CXIMAGE_FORMAT_PNM, "ppm", TestPictures::COLOUR, 0},   {CXIMAGE_FORMAT_RAS, "ras", TestPictures::COLOUR, 0},
    {CXIMAGE_FORMAT_HEIF, "heic", TestPictures::COLOUR, 8}, {CXIMAGE_FORMAT_WEBP, "webp", TestPictures::COLOUR, 6},
    {CXIMAGE_FORMAT_AVIF, "avif", TestPictures::COLOUR, 8},
};

// Names each generated test after its extension, so a failure reads as, for example,
// RoundTripsAGeneratedPicture/jpg.
std::string Name(const testing::TestParamInfo<FormatCase>& info) { return info.param.extension; }

// Lets gtest print a case as its extension instead of the struct's raw bytes.
void PrintTo(const FormatCase& c, std::ostream* out) { *out << c.extension; }

class FormatTest : public testing::TestWithParam<FormatCase> {
protected:
    // Each test instance constructs its own folder, so one format's files never meet another's.
    TempFolder folder;
};

// Cuts a file in half, or scrambles the bytes after its first 16.
std::string Damaged(const std::vector<std::uint8_t>& bytes, bool truncate) {
    // Works on a string copy of the encoded bytes, the form folder.Write takes.
    std::string damaged = TestPictures::Bytes(bytes);
    if (truncate) {
        // Halving keeps the start of the file and drops the back half, so 1000 bytes become 500.
        damaged.resize(damaged.size() / 2);
        return damaged;
    }
    // A fixed seed makes the scrambled bytes the same on every run, so a failure can be repeated.
    std::uint32_t seed = 12345;
    // The first 16 bytes stay as written, keeping each file's leading header bytes intact.
    for (std::size_t i = 16; i < damaged.size(); ++i) {
        // Linear congruential step on a 32-bit unsigned value, which wraps modulo 2^32 by the
        // language's rules.
        seed = seed * 1103515245 + 12345;
        // About one byte in three is replaced, by the byte at bit 16 and above of the new seed.
        if (seed % 3 == 0)
            damaged[i] = static_cast<char>(seed >> 16);
    }
    return damaged;
}

}  // namespace

TEST_P(FormatTest, RoundTripsAGeneratedPicture) {
    const FormatCase& c = GetParam();
    // Blocks aligned with the 16 × 16 units of the lossy coders keep their loss small.
    const CPixelBuffer original = TestPictures::Blocks(48, 36, c.kind, false, 16, 16);
    CxImage image = TestPictures::ToImage(original);
    const std::string path = folder / (std::string("picture.") + c.extension);
    // GetLastError is streamed only on failure, to show why the save was refused.
    ASSERT_TRUE(image.Save(path, c.format)) << image.GetLastError();

    CxImage loaded;
    ASSERT_TRUE(loaded.Load(path, c.format)) << loaded.GetLastError();
    // The loaded type must be the requested format, not one detection picked instead.
    EXPECT_EQ(loaded.GetType(), c.format);
    ASSERT_EQ(loaded.GetWidth(), 48u);
    ASSERT_EQ(loaded.GetHeight(), 36u);
    // Compares with the original buffer rather than image, so losses from both conversions and the
    // codec count toward the tolerance.
    EXPECT_LE(TestPictures::MeanDifference(TestPictures::FromImage(loaded), original), c.tolerance);

    CxImage detected;  // the content alone names the format
    // CXIMAGE_FORMAT_UNKNOWN makes the loader choose the format from the bytes.
    ASSERT_TRUE(detected.Load(path, CXIMAGE_FORMAT_UNKNOWN)) << detected.GetLastError();
    EXPECT_EQ(detected.GetType(), c.format);
}

TEST_P(FormatTest, DamagedFilesFailAndLeaveThePictureAsItWas) {
    const FormatCase& c = GetParam();
    // The damaged copies come from a 64 × 48 encoding, while the picture loaded into starts as a
    // different 10 × 12 one, so an untouched result is easy to tell apart.
    const auto bytes = TestPictures::Encode(c.format, TestPictures::Blocks(64, 48, c.kind));
    CxImage image = TestPictures::ToImage(TestPictures::Blocks(10, 12));
    const auto before = TestPictures::Snapshot(image);
    for (const bool truncate : {true, false}) {
        if (!truncate && c.format == CXIMAGE_FORMAT_WBMP)
            continue;  // every bit pattern is a valid one-bit picture
        if (!truncate && (c.format == CXIMAGE_FORMAT_PGX || c.format == CXIMAGE_FORMAT_RAS ||
                          c.format == CXIMAGE_FORMAT_BMP || c.format == CXIMAGE_FORMAT_TGA ||
                          c.format == CXIMAGE_FORMAT_PNM || c.format == CXIMAGE_FORMAT_PCX))
            continue;  // uncompressed samples: scrambled values are still a picture
        // Both passes write the same name, so the scrambled file replaces the truncated one.
        const std::string path = folder.Write(std::string("bad.") + c.extension, Damaged(bytes, truncate));
        const bool loaded = image.Load(path, c.format);
        // A failed load must give a reason and leave the 10 × 12 picture byte for byte as it was.
        if (!loaded) {
            EXPECT_STRNE(image.GetLastError(), "") << (truncate ? "truncated" : "scrambled");
            EXPECT_EQ(TestPictures::Snapshot(image), before);
        }
        // Scrambled files may still load; only a truncated one is required to fail.
        if (truncate) {
            EXPECT_FALSE(loaded) << "a file cut in half must not load";
        }
        // Resets the picture, because a scrambled file that did load has replaced it and the next
        // pass compares against before.
        image = TestPictures::ToImage(TestPictures::Blocks(10, 12));
    }
}

// Runs both parameterised tests once per FORMATS entry, named by Name.
INSTANTIATE_TEST_SUITE_P(Formats, FormatTest, testing::ValuesIn(FORMATS), Name);

TEST(CxImageFiles, AlphaSurvivesTheFormatsThatKeepIt) {
    TempFolder folder;
    // The alpha flag gives a picture whose top-left block has alpha 0; each format listed must
    // bring back that alpha and the opaque pixel's colour.
    const CPixelBuffer original = TestPictures::Blocks(32, 24, TestPictures::COLOUR, true);
    for (const int format : {CXIMAGE_FORMAT_PNG, CXIMAGE_FORMAT_TIF, CXIMAGE_FORMAT_TGA, CXIMAGE_FORMAT_GIF,
                             CXIMAGE_FORMAT_JP2}) {
        CxImage image = TestPictures::ToImage(original);
        // The path has no extension, so only the format argument decides how the file is written
        // and read.
        const std::string path = folder / ("alpha" + std::to_string(format));
        ASSERT_TRUE(image.Save(path, format)) << format << ": " << image.GetLastError();
        CxImage loaded;
        ASSERT_TRUE(loaded.Load(path, format)) << format << ": " << loaded.GetLastError();
        ASSERT_TRUE(loaded.AlphaIsValid()) << format;
        // Row 23 is the top row of the 24-row picture, as rows count from the bottom.
        EXPECT_EQ(loaded.AlphaGet(0, 23), 0) << format;     // top-left block is see-through
        EXPECT_EQ(loaded.AlphaGet(8, 23), 255) << format;   // the next one opaque
        EXPECT_EQ(loaded.GetPixelColor(8, 23).rgbRed, 30) << format;
    }
}

TEST(CxImageFiles, JpegNamedPngLoadsThroughTheContentCheck) {
    TempFolder folder;
    const std::string path =
        folder.Write("photo.png", TestPictures::Bytes(TestPictures::Encode(CXIMAGE_FORMAT_JPG, TestPictures::Blocks(16, 12))));
    CxImage image;
    // The file holds JPEG bytes under a .png name and PNG is requested, yet the load succeeds and
    // reports JPG, so the content overrides both.
    ASSERT_TRUE(image.Load(path, CXIMAGE_FORMAT_PNG)) << image.GetLastError();
    EXPECT_EQ(image.GetType(), CXIMAGE_FORMAT_JPG);
    EXPECT_EQ(image.GetWidth(), 16u);
}

TEST(CxImageFiles, FailuresReportTheirReason) {
    TempFolder folder;
    CxImage image;
    // A file that does not exist fails with some non-empty message; its exact text is not pinned.
    EXPECT_FALSE(image.Load(folder / "missing.jpg", CXIMAGE_FORMAT_JPG));
    EXPECT_STRNE(image.GetLastError(), "");

    const std::string junk = folder.Write("junk.bin", std::string(300, 'x'));
    // 300 bytes of the letter x match no format's check.
    EXPECT_FALSE(image.Load(junk, CXIMAGE_FORMAT_UNKNOWN));
    EXPECT_STREQ(image.GetLastError(), "Decode: Unknown or wrong format");
    // Asked for PNG, the reported error is the PNG decoder's own, not the message from detecting
    // by content.
    EXPECT_FALSE(image.Load(junk, CXIMAGE_FORMAT_PNG));
    EXPECT_STREQ(image.GetLastError(), "Decode: not a PNG file") << "the first attempt's error is restored";

    image = TestPictures::ToImage(TestPictures::Blocks(4, 4));
    // 0, 19, -1 and 100 are all refused with the same unknown-format message.
    for (const int format : {0, 19, -1, 100}) {
        EXPECT_FALSE(image.Save(folder / "out", format));
        EXPECT_STREQ(image.GetLastError(), "Encode: Unknown format");
    }
    // WMF can be read by name but not written: the save fails before any file is created.
    EXPECT_FALSE(image.Save(folder / "out.wmf", CXIMAGE_FORMAT_WMF));
    EXPECT_FALSE(std::filesystem::exists(folder / "out.wmf"));

    // A short file given as WMF is refused with a fixed message, and the earlier 4 × 4 picture
    // stays.
    const std::string metafile = folder.Write("a.wmf", std::string("\xD7\xCD\xC6\x9A", 4) + std::string(40, '\0'));
    EXPECT_FALSE(image.Load(metafile, CXIMAGE_FORMAT_WMF));
    EXPECT_STREQ(image.GetLastError(), "WMF: metafile pictures (WMF, EMF) are not supported");
    EXPECT_EQ(image.GetWidth(), 4u);
}

TEST(CxImageFiles, HugePicturesAreRefusedBeforeDecoding) {
    // Headers that claim 60000 × 60000 pixels (over the limit) or 10000 × 10000 (under it, but far
    // more than the bytes behind them can fill), with almost no data behind them.
    const auto pcx = [](char sideLow, char sideHigh, char compressed) {
        // pcx takes a side's low byte first; the compressed argument sets byte 2, so cases cover
        // both of its settings.
        std::string bytes(128, '\0');
        bytes[0] = 0x0A, bytes[1] = 5, bytes[2] = compressed, bytes[3] = 8, bytes[65] = 3;
        // The extent fields get the side minus one by lowering only the low byte, which holds
        // because every low byte passed is non-zero.
        bytes[8] = bytes[10] = static_cast<char>(sideLow - 1), bytes[9] = bytes[11] = sideHigh;
        bytes[66] = sideLow, bytes[67] = sideHigh;
        return bytes;
    };
    // ras takes a side's high byte first, the order its header stores them in.
    const auto ras = [](char sideHigh, char sideLow, char type) {
        std::string bytes = {'\x59', '\xA6', '\x6A', '\x95', 0, 0, sideHigh, sideLow, 0, 0, sideHigh, sideLow, 0, 0, 0, 24};
        bytes.resize(32, '\0');
        // Byte 23 takes the type argument, giving the 1 and 2 cases below.
        bytes[23] = type;
        return bytes + std::string(100, '\0');
    };
    const auto tga = [](char imageType) {
        // tga takes only the image type; its size fields are fixed at the 10000 × 10000 the
        // complaint names, with 100 bytes of data behind.
        std::string bytes(18, '\0');
        bytes[2] = imageType, bytes[12] = bytes[14] = 0x10, bytes[13] = bytes[15] = 0x27, bytes[16] = 32;
        return bytes + std::string(100, '\x7F');
    };
    struct Case {
        int format;
        std::string bytes;
        const char* complaint;
    };
    // The too-large cases claim sides over the limit; the too-short cases claim 10000 × 10000,
    // under it but needing far more than the bytes present.
    const Case cases[] = {
        {CXIMAGE_FORMAT_PCX, pcx('\x60', '\xEA', 1), "too large"},
        {CXIMAGE_FORMAT_RAS, ras('\xEA', '\x60', 1), "too large"},
        {CXIMAGE_FORMAT_PGX, "PG ML + 8 60000 60000\n" + std::string(10, '\0'), "too large"},
        {CXIMAGE_FORMAT_TGA, tga(2), "too short for a 10000 x 10000 picture"},
        {CXIMAGE_FORMAT_TGA, tga(10), "too short for a 10000 x 10000 picture"},
        {CXIMAGE_FORMAT_PCX, pcx('\x10', '\x27', 0), "too short for a 10000 x 10000 picture"},
        {CXIMAGE_FORMAT_PCX, pcx('\x10', '\x27', 1), "too short for a 10000 x 10000 picture"},
        {CXIMAGE_FORMAT_RAS, ras('\x27', '\x10', 1), "too short for a 10000 x 10000 picture"},
        {CXIMAGE_FORMAT_RAS, ras('\x27', '\x10', 2), "too short for a 10000 x 10000 picture"},
    };
    for (const Case& c : cases) {
        CPixelBuffer out;
        std::string error;
        const std::vector<std::uint8_t> data(c.bytes.begin(), c.bytes.end());
        // Calls the codec directly through CImageCodecs::Find, with no file and no CxImage; the
        // complaint need only appear somewhere inside the error.
        EXPECT_FALSE(CImageCodecs::Find(c.format)->Decode(data, {}, out, error));
        EXPECT_NE(error.find(c.complaint), std::string::npos) << c.format << ": " << error;
    }
}

TEST(CxImageFiles, WbmpIsNotTakenForATga) {
    // A 2 × 17 WBMP whose rows happen to spell a 1 × 1 true-colour TGA header from byte 12 on.
    std::string wbmp = {0, 0, 2, 17};
    // Rows are one byte each at a width of 2 pixels: 8 + 6 + 3 = 17 bytes for 17 rows.
    wbmp += std::string(8, '\x40') + std::string{1, 0, 1, 0, 24, 0} + std::string(3, '\xC0');
    ASSERT_EQ(wbmp.size(), 4u + 17u);
    const std::vector<std::uint8_t> data(wbmp.begin(), wbmp.end());
    // The TGA check alone must reject it, though a TGA-shaped header sits inside the data.
    EXPECT_FALSE(CImageCodecs::Find(CXIMAGE_FORMAT_TGA)->Detect(data));
    CPixelBuffer out;
    int format = 0;
    std::string error;
    // Detection across all codecs with UNKNOWN settles on WBMP and decodes every one of the 17
    // rows.
    ASSERT_TRUE(CImageCodecs::Decode(data, CXIMAGE_FORMAT_UNKNOWN, {}, out, format, error)) << error;
    EXPECT_EQ(format, CXIMAGE_FORMAT_WBMP);
    EXPECT_EQ(out.Width(), 2);
    EXPECT_EQ(out.Height(), 17);
}

TEST(CxImageFiles, TiffOrientationTagTurnsThePictureUpright) {
    // Left half red, right half blue, stored with orientation 6 (the stored top row is the right side).
    CPixelBuffer picture;
    std::string error;
    ASSERT_TRUE(picture.Allocate(8, 4, CPixelBuffer::RGB24, error));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) {
            std::uint8_t* p = picture.Row(y) + x * 3;
            // Byte 0 is 255 on the left half and byte 2 on the right; the checks below read the
            // same bytes after turning.
            p[0] = x < 4 ? 255 : 0, p[1] = 0, p[2] = x < 4 ? 0 : 255;
        }
    std::vector<std::uint8_t> tiff = TestPictures::Encode(CXIMAGE_FORMAT_TIF, picture);
    // The search finds this directory entry in the encoded bytes and fails if the encoder wrote it
    // another way; byte 8 of the entry takes the value 6.
    const std::uint8_t entry[] = {0x12, 0x01, 3, 0, 1, 0, 0, 0, 1, 0};
    auto at = std::search(tiff.begin(), tiff.end(), std::begin(entry), std::end(entry));
    ASSERT_NE(at, tiff.end());
    at[8] = 6;
    CPixelBuffer upright;
    ASSERT_TRUE(CImageCodecs::Find(CXIMAGE_FORMAT_TIF)->Decode(tiff, {}, upright, error)) << error;
    // Orientation 6 swaps the sides: the 8 × 4 stored picture decodes 4 wide and 8 high.
    ASSERT_EQ(upright.Width(), 4);
    ASSERT_EQ(upright.Height(), 8);
    EXPECT_EQ(upright.Row(0)[0], 255) << "red on top";
    EXPECT_EQ(upright.Row(7)[2], 255) << "blue below";
}
