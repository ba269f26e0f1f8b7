/*
 * Shutter transition; slot 0 is read as the direction and slot 1 as the width.
 */
#pragma once

#include "model/CTransitionSetting.h"

class CTransitionShutter final : public CTransitionSetting {
public:
    explicit CTransitionShutter(bool randomValues = false) : CTransitionSetting(TRANSITION_SHUTTER, randomValues) {}
    int direction() const { return Param(0); }
    int width() const { return Param(1); }
};
