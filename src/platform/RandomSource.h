#pragma once

#include <vector>

// The process-wide source of the pseudo-random integers 0 to 32767 behind every random choice
// (effects, transitions, parameters). Tests seed it or script the exact values it returns.
class RandomSource {
public:
    static constexpr int kMax = 32767;

    static int Next();
    static void Seed(unsigned seed);
    // Values returned by the next calls, in order, before the generator is used again.
    static void Script(std::vector<int> values);
    static void ClearScript();
};
