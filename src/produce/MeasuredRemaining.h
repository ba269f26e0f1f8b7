#pragma once

#include <optional>

// The remaining time of a run from the rate its progress has actually kept: the progress made
// since the first report over the time it took, so the estimate falls steadily and reaches zero
// with the run (the output page keeps its own rules, CRemainingTimeDisplay).
class MeasuredRemaining {
public:
    // Progress 0 .. 65535 at a time in seconds from any fixed point.
    void Update(int position, double seconds);
    // Whole seconds left; none until progress has moved.
    std::optional<int> Seconds() const;

private:
    bool started = false;
    int firstPosition = 0;
    double firstSeconds = 0.0;
    int position = 0;
    double seconds = 0.0;
};
