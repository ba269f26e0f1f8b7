/*
 * Rotate-in transition; its only parameter, slot 0, is read as the direction.
 */
#pragma once

#include "model/CTransitionSetting.h"

class CTransitionRotateIn final : public CTransitionSetting {
public:
    explicit CTransitionRotateIn(bool randomValues = false) : CTransitionSetting(TRANSITION_ROTATE_IN, randomValues) {}
    int direction() const { return Param(0); }
};
