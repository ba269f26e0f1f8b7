/*
 * Blind transition; slot 0 is read as the direction and slot 1 as the window count.
 */
#pragma once

#include "model/CTransitionSetting.h"

class CTransitionBlind final : public CTransitionSetting {
public:
    explicit CTransitionBlind(bool randomValues = false) : CTransitionSetting(TRANSITION_BLIND, randomValues) {}
    int direction() const { return Param(0); }
    int windowCount() const { return Param(1); }
};
