/*
 * Flip transition; its only parameter, slot 0, is read as the direction.
 */
#pragma once

#include "model/CTransitionSetting.h"

class CTransitionFlip final : public CTransitionSetting {
public:
    explicit CTransitionFlip(bool randomValues = false) : CTransitionSetting(TRANSITION_FLIP, randomValues) {}
    int direction() const { return Param(0); }
};
