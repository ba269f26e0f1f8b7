#pragma once

#include <QString>

// What a typed duration stores: an empty text keeps the old value, the leading decimal number is
// read (text that is not a number reads as 0), and the result is clamped to the duration's range.
class DurationInput {
public:
    static constexpr int kDisplayMin = 1, kDisplayMax = 60;
    static constexpr int kTransitionMin = 0, kTransitionMax = 10;

    static int Read(const QString& text, int oldValue, int min, int max);
};
