/*
 * Clock transition; slot 0 is the finger count, and slot 1 nonzero means smooth.
 */
#pragma once

#include "model/CTransitionSetting.h"

class CTransitionClock final : public CTransitionSetting {
public:
    explicit CTransitionClock(bool randomValues = false) : CTransitionSetting(TRANSITION_CLOCK, randomValues) {}
    int fingerCount() const { return Param(0); }
    bool smooth() const { return Param(1) != 0; }
};
