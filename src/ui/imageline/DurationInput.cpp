/*
 * Reads a typed duration as an optional sign followed by ASCII digits up to the first other
 * character, then clamps it to [min, max]; for example, " 12s" with 1..60 gives 12, and "abc"
 * reads 0 and clamps to 1.
 */
#include "ui/imageline/DurationInput.h"

#include <algorithm>

int DurationInput::Read(const QString& text, int oldValue, int min, int max) {
    const QString typed = text.trimmed();
    // Empty text keeps the old value, clamped as well.
    if (typed.isEmpty())
        return std::clamp(oldValue, min, max);
    qsizetype at = 0;
    const bool negative = typed[0] == u'-';
    if (negative || typed[0] == u'+')
        ++at;
    long long value = 0;
    // Saturates instead of overflowing: anything this large clamps to the top anyway.
    for (; at < typed.size() && typed[at].isDigit() && typed[at].unicode() < 128; ++at)
        value = std::min(value * 10 + (typed[at].unicode() - u'0'), 1LL << 40);
    return int(std::clamp(negative ? -value : value, (long long)min, (long long)max));
}
