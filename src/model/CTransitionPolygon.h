/*
 * Polygon transition; slot 0 is read as the side count and slot 1 as the direction.
 */
#pragma once

#include "model/CTransitionSetting.h"

class CTransitionPolygon final : public CTransitionSetting {
public:
    explicit CTransitionPolygon(bool randomValues = false) : CTransitionSetting(TRANSITION_POLYGON, randomValues) {}
    int sides() const { return Param(0); }
    int direction() const { return Param(1); }
};
