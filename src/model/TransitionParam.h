#pragma once

#include <span>
#include <string_view>

#include "model/TransitionChoice.h"

// One parameter of a transition type: its range, default, random rule, XML element and control.
struct TransitionParam {
    std::string_view field;    // the record's name for it, e.g. "direction"
    std::string_view element;  // the XML element holding its number
    bool isBool;               // stored as 0 or 1 ("push", "smooth")
    int minValue;
    int maxValue;
    int defaultValue;
    // A random value is clamp(r / randomDivisor + randomOffset, minValue, maxValue).
    int randomDivisor;
    int randomOffset;
    std::span<const TransitionChoice> choices;  // radio buttons; empty for a drop-down list
    int listControlId;                          // the drop-down list of a count or width, else 0

    int RandomValue(int r) const;
    int Clamp(int value) const;
};
