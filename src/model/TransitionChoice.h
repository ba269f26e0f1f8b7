#pragma once

#include <string_view>

// One radio button of a transition's dialog: the value it stands for.
struct TransitionChoice {
    int value;
    std::string_view label;
    int controlId;
};
