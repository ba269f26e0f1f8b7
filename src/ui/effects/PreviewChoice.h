#pragma once

// The random choices behind the effects page's preview. Both draw from RandomSource, which tests
// script.
class PreviewChoice {
public:
    // The image effect id shown for a position of the image effect list: 20 (none) for "None",
    // otherwise a random effect of that level (pans; pans and zooms; every moving effect).
    static int ImageEffect(int listPosition);
    // The catalogue row played for a row of the transition list: the row itself, or for the Random
    // row one of the rows 1 to 18 (r / 1820; 18 stays 18, any other r gives r + 1).
    static int TransitionRow(int row);
};
