/*
 * Builds transition records through the type table, copying parameters only between records of the
 * same type and resolving Random to a concrete type when a record is cloned.
 */
#include "model/TransitionFactory.h"

#include <algorithm>

#include "model/CTransitionAlpha.h"
#include "platform/RandomSource.h"

std::unique_ptr<CTransitionSetting> CreateTransition(int type, bool randomValues) {
    const TransitionTypeInfo* info = FindTransitionType(type);
    return info ? info->make(randomValues) : nullptr;
}

std::unique_ptr<CTransitionSetting> CreateTransitionFrom(int type, const CTransitionSetting& other) {
    const bool sameType = type == other.type;
    // Random parameters are drawn only when the type changes, since the other record's values
    // belong to another type.
    auto record = CreateTransition(type, !sameType);
    if (record && sameType)
        record->CopyParams(other);
    return record;
}

std::unique_ptr<CTransitionSetting> CreateDefaultTransition() {
    return std::make_unique<CTransitionAlpha>(true);
}

std::unique_ptr<CTransitionSetting> CloneTransition(const CTransitionSetting& source) {
    int type = source.type;
    if (type == TRANSITION_RANDOM)
        type = std::min(RandomSource::Next() / 1820, kConcreteTransitionCount - 1);
    return CreateTransitionFrom(type, source);
}
