/*
 * Fly transition; its only parameter, slot 0, is read as the direction.
 */
#pragma once

#include "model/CTransitionSetting.h"

class CTransitionFly final : public CTransitionSetting {
public:
    explicit CTransitionFly(bool randomValues = false) : CTransitionSetting(TRANSITION_FLY, randomValues) {}
    int direction() const { return Param(0); }
};
