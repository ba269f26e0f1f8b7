/*
 * Alpha transition; its only parameter, slot 0, is read as the mode.
 */
#pragma once

#include "model/CTransitionSetting.h"

class CTransitionAlpha final : public CTransitionSetting {
public:
    explicit CTransitionAlpha(bool randomValues = false) : CTransitionSetting(TRANSITION_ALPHA, randomValues) {}
    int mode() const { return Param(0); }
};
