/*
 * Wipe transition; slot 0 is read as the direction, and slot 1 nonzero means push.
 */
#pragma once

#include "model/CTransitionSetting.h"

class CTransitionWipe final : public CTransitionSetting {
public:
    explicit CTransitionWipe(bool randomValues = false) : CTransitionSetting(TRANSITION_WIPE, randomValues) {}
    int direction() const { return Param(0); }
    bool push() const { return Param(1) != 0; }
};
