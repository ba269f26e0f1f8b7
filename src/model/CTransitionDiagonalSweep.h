/*
 * Diagonal sweep transition; slot 0 is read as the direction and slot 1 as the width.
 */
#pragma once

#include "model/CTransitionSetting.h"

class CTransitionDiagonalSweep final : public CTransitionSetting {
public:
    explicit CTransitionDiagonalSweep(bool randomValues = false) : CTransitionSetting(TRANSITION_DIAGONAL_SWEEP, randomValues) {}
    int direction() const { return Param(0); }
    int width() const { return Param(1); }
};
