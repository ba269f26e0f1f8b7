/*
 * Serves random integers from one mutex-guarded Mersenne Twister seeded from std::random_device,
 * plus a queue of scripted values that Next drains first.
 */
#include "platform/RandomSource.h"

#include <deque>
#include <mutex>
#include <random>

namespace {

struct State {
    std::mutex mutex;
    std::mt19937 generator{std::random_device{}()};
    std::deque<int> script;
};

State& Shared() {
    static State state;
    return state;
}

}  // namespace

int RandomSource::Next() {
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    if (!state.script.empty()) {
        const int value = state.script.front();
        state.script.pop_front();
        return value;
    }
    // mt19937 yields 32-bit values, and shifting right by 17 keeps the top 15 bits, so 0xFFFFFFFF
    // gives 32767.
    return static_cast<int>(state.generator() >> 17);  // the top 15 bits: 0 to 32767
}

void RandomSource::Seed(unsigned seed) {
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    state.generator.seed(seed);
}

void RandomSource::Script(std::vector<int> values) {
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    // Replaces any values still queued.
    state.script.assign(values.begin(), values.end());
}

void RandomSource::ClearScript() {
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    state.script.clear();
}
