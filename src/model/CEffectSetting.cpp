#include "model/CEffectSetting.h"

#include "model/TransitionFactory.h"

CEffectSetting::CEffectSetting() : transition(CreateDefaultTransition()) {}

void CEffectSetting::CopyFrom(const CEffectSetting& source) {
    displaySeconds = source.displaySeconds;
    transitionSeconds = source.transitionSeconds;
    effectInitType = source.effectInitType;
    effectId = PickImageEffect(effectInitType);
    // A source without a record (an unknown type in a file) gives the picture a fresh default.
    transition = source.transition ? CloneTransition(*source.transition) : CreateDefaultTransition();
}
