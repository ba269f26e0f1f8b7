/*
 * Door transition; its only parameter, slot 0, is read as the direction.
 */
#pragma once

#include "model/CTransitionSetting.h"

class CTransitionDoor final : public CTransitionSetting {
public:
    explicit CTransitionDoor(bool randomValues = false) : CTransitionSetting(TRANSITION_DOOR, randomValues) {}
    int direction() const { return Param(0); }
};
