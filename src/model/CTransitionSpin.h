/*
 * Spin transition; its only parameter, slot 0, is read as the direction.
 */
#pragma once

#include "model/CTransitionSetting.h"

class CTransitionSpin final : public CTransitionSetting {
public:
    explicit CTransitionSpin(bool randomValues = false) : CTransitionSetting(TRANSITION_SPIN, randomValues) {}
    int direction() const { return Param(0); }
};
