/*
 * Estimates the time left from the pace actually measured since the first update. Update records
 * the first position and time once, then the latest ones. Seconds projects the progress still
 * missing at that pace.
 */
#include "produce/MeasuredRemaining.h"

#include <cmath>

namespace {

constexpr int kFull = 65535;

}  // namespace

void MeasuredRemaining::Update(int now, double at) {
    // Only the first call sets the starting point; Update never clears it.
    if (!started) {
        started = true;
        firstPosition = now;
        firstSeconds = at;
    }
    position = now;
    seconds = at;
}

std::optional<int> MeasuredRemaining::Seconds() const {
    const int done = position - firstPosition;
    const double taken = seconds - firstSeconds;
    // No answer before a second update with more progress and more time, or if progress went back.
    if (!started || done <= 0 || taken <= 0.0)
        return std::nullopt;
    // First at position 0 and 10 s, now at 16384 and 40 s: 30 × 49151 / 16384 ≈ 89.998, so 90
    // seconds. Positions past 65535 give 0.
    const double left = taken * (kFull - std::min(position, kFull)) / done;
    return static_cast<int>(std::lround(left));
}
