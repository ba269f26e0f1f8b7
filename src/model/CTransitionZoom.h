/*
 * Zoom transition; its only parameter, slot 0, is read as the direction.
 */
#pragma once

#include "model/CTransitionSetting.h"

class CTransitionZoom final : public CTransitionSetting {
public:
    explicit CTransitionZoom(bool randomValues = false) : CTransitionSetting(TRANSITION_ZOOM, randomValues) {}
    int direction() const { return Param(0); }
};
