#pragma once

#include <array>
#include <memory>
#include <span>
#include <string_view>

#include "model/TransitionDialog.h"
#include "model/TransitionParam.h"

class CTransitionSetting;

// One row of the transition table: everything that differs between transition types.
struct TransitionTypeInfo {
    int id;
    std::string_view name;       // display text
    std::string_view nameValue;  // the NAME attribute of its XML element
    std::string_view coverFile;  // in the "EffectCover" data folder
    TransitionDialog dialog;
    // The child of TRANSITION_EFFECT_SETTING: the number itself for one parameter, the container
    // of both for two.
    std::string_view paramElement;
    int paramCount;
    std::array<TransitionParam, 2> params;
    std::unique_ptr<CTransitionSetting> (*make)(bool randomValues);

    std::span<const TransitionParam> Params() const { return {params.data(), std::size_t(paramCount)}; }
};
