#pragma once

#include <vector>

#include "platform/RandomSource.h"

// Makes the shared random source return exactly these values for the life of the object.
class ScriptedRandom {
public:
    explicit ScriptedRandom(std::vector<int> values) { RandomSource::Script(std::move(values)); }
    ~ScriptedRandom() { RandomSource::ClearScript(); }
    ScriptedRandom(const ScriptedRandom&) = delete;
    ScriptedRandom& operator=(const ScriptedRandom&) = delete;
};
