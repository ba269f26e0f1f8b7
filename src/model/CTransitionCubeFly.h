/*
 * Cube-fly transition; its only parameter, slot 0, is read as the direction.
 */
#pragma once

#include "model/CTransitionSetting.h"

class CTransitionCubeFly final : public CTransitionSetting {
public:
    explicit CTransitionCubeFly(bool randomValues = false) : CTransitionSetting(TRANSITION_CUBE_FLY, randomValues) {}
    int direction() const { return Param(0); }
};
