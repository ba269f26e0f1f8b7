/*
 * Twist transition; its only parameter, slot 0, is read as the direction.
 */
#pragma once

#include "model/CTransitionSetting.h"

class CTransitionTwist final : public CTransitionSetting {
public:
    explicit CTransitionTwist(bool randomValues = false) : CTransitionSetting(TRANSITION_TWIST, randomValues) {}
    int direction() const { return Param(0); }
};
