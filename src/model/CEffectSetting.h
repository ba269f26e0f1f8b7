#pragma once

#include <memory>

#include "model/CTransitionSetting.h"
#include "model/ImageEffect.h"

// Timing, image effect and transition of a picture ("BRIO_EFFECT").
class CEffectSetting {
public:
    CEffectSetting();

    std::unique_ptr<CTransitionSetting> transition;
    int transitionSeconds = 2;
    int effectId = EFFECT_NONE;
    int displaySeconds = 3;
    int effectInitType = EFFECT_LEVEL_NONE;

    // Takes the source's timing and level, draws a new effect id from the level, and replaces the
    // transition with a clone of the source's.
    void CopyFrom(const CEffectSetting& source);
};
