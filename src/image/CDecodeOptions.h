#pragma once

// What a caller wants of a decode. A cover size lets a reader decode smaller (JPEG at a DCT scale)
// as long as the result still covers that many pixels in both directions, as seen upright.
struct CDecodeOptions {
    int coverWidth = 0;
    int coverHeight = 0;
};
