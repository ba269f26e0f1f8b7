/*
 * Random transition type; it adds no parameter accessors of its own.
 */
#pragma once

#include "model/CTransitionSetting.h"

class CTransitionRandom final : public CTransitionSetting {
public:
    explicit CTransitionRandom(bool randomValues = false) : CTransitionSetting(TRANSITION_RANDOM, randomValues) {}
};
