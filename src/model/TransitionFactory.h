#pragma once

#include <memory>

#include "model/CTransitionSetting.h"

// A record of a type with its default or random parameters; nullptr for an unknown type.
std::unique_ptr<CTransitionSetting> CreateTransition(int type, bool randomValues);
// A record of a type that takes the other record's parameters when it has the same type and
// draws random ones otherwise.
std::unique_ptr<CTransitionSetting> CreateTransitionFrom(int type, const CTransitionSetting& other);
// The transition a new effect setting starts with: an Alpha with a random mode.
std::unique_ptr<CTransitionSetting> CreateDefaultTransition();
// The record a picture receives from a catalogue entry or another picture: the same type and
// parameters, except that Random becomes one of the 18 concrete types with random parameters.
std::unique_ptr<CTransitionSetting> CloneTransition(const CTransitionSetting& source);
