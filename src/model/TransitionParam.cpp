/*
 * Range clamping and the random-value rule of one transition parameter, both bounds inclusive.
 */
#include "model/TransitionParam.h"

#include <algorithm>

int TransitionParam::Clamp(int value) const {
    return std::clamp(value, minValue, maxValue);
}

int TransitionParam::RandomValue(int r) const {
    return Clamp(r / randomDivisor + randomOffset);
}
