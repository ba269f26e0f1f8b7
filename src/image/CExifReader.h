#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// The two EXIF facts pictures need: how to turn the picture upright, and where its embedded JPEG
// thumbnail is. Bounded: every offset is checked against the data, every IFD walk is limited.
class CExifReader {
public:
    int orientation = 1;
    // The thumbnail's JPEG bytes, empty when there is none; points into the parsed data.
    std::span<const std::uint8_t> thumbnail;

    // Parses an EXIF block: "Exif\0\0" followed by a TIFF structure. False when it is not one.
    bool Parse(std::span<const std::uint8_t> exif);
    // Finds the EXIF block of a JPEG file among the segments before its first scan.
    static std::span<const std::uint8_t> FindInJpeg(std::span<const std::uint8_t> jpeg);
    // Parses a TIFF structure directly (the EXIF block without its "Exif\0\0" prefix).
    bool ParseTiff(std::span<const std::uint8_t> tiff);
    // Orientations 5 to 8 store the picture turned by a quarter: its upright sides are swapped.
    bool Sideways() const { return orientation >= 5; }
};
