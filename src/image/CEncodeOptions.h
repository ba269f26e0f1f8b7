#pragma once

// Settings of a writer: quality 1 to 100 for lossy formats, resolution in dots per inch.
struct CEncodeOptions {
    int quality = 90;
    int xDpi = 96;
    int yDpi = 96;
    // EXIF orientation to record where the format stores one as metadata (HEIF); 1 is upright.
    int orientation = 1;
};
