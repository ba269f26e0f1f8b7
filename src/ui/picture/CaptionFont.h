#pragma once

#include <QFont>

#include <string>

// A caption's font as the window system describes it: the height is signed (positive for the
// cell, negative for the character height); the pixel size drawn is its magnitude.
struct CaptionFont {
    std::string faceName = "Arial";
    int height = 16;
    int weight = 400;
    bool italic = false;
    bool underline = false;
    int charSet = 1;

    // Arial 24, for a font that cannot be made.
    static CaptionFont Fallback() { return CaptionFont{"Arial", 24, 400, false, false, 1}; }

    int PixelHeight() const { return height < 0 ? -height : height; }
    bool Usable() const { return !faceName.empty() && height != 0; }
    // The font drawn, the fallback when this one cannot be made.
    QFont ToQFont() const;
    // A font from the font chooser: its pixel size (points at the given dots per inch when it has
    // none) as a character height.
    static CaptionFont FromQFont(const QFont& font, int dotsPerInch);

    // The description kept with a caption's edit, and read back; false for one that is not.
    std::string Description() const;
    static bool FromDescription(const std::string& text, CaptionFont& font);

    bool operator==(const CaptionFont&) const = default;
};
