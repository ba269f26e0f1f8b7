#pragma once

#include <array>
#include <memory>
#include <span>
#include <string_view>

#include "model/TransitionType.h"

class CTransitionSetting;

// Everything that differs between transition types, as data: names, files, the dialog, and each
// parameter with its range, default, random rule and XML element. Records, the XML form, the
// dialogs and the renderer all read this table.

// One radio button of a dialog: the value it stands for.
struct TransitionChoice {
    int value;
    std::string_view label;
    int controlId;
};

struct TransitionParam {
    std::string_view field;    // the record's name for it, e.g. "direction"
    std::string_view element;  // the XML element holding its number
    bool isBool;               // stored as 0 or 1 ("push", "smooth")
    int minValue;
    int maxValue;
    int defaultValue;
    // A random value is clamp(r / randomDivisor + randomOffset, minValue, maxValue).
    int randomDivisor;
    int randomOffset;
    std::span<const TransitionChoice> choices;  // radio buttons; empty for a drop-down list
    int listControlId;                          // the drop-down list of a count or width, else 0

    int RandomValue(int r) const;
    int Clamp(int value) const;
};

struct TransitionDialog {
    int resource;  // 0: no dialog
    std::string_view title;
    int okId;
    int cancelId;
    int randomId;
    int defaultId;
};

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

// The XML element of one record and of the catalogue.
inline constexpr std::string_view kTransitionElement = "TRANSITION_EFFECT_SETTING";
inline constexpr std::string_view kTransitionNameAttribute = "NAME";
inline constexpr std::string_view kCatalogueElement = "EFFECT_SETS";

// The type info of an id; ids outside 0..18 are not in the table (nullptr).
const TransitionTypeInfo* FindTransitionType(int id);
const TransitionTypeInfo& TransitionTypeOf(int id);  // id must be valid
// The type whose NAME value matches exactly; nullptr when none does.
const TransitionTypeInfo* FindTransitionByNameValue(std::string_view nameValue);
// The name shown for a picture's transition: "random" for the Random type, else the type's name.
std::string_view TransitionPictureName(int id);

// Catalogue rows: Random first, then the 18 concrete types in id order.
constexpr int kCatalogueRowCount = kTransitionTypeCount;
constexpr int CatalogueRowOfType(int id) { return id == TRANSITION_RANDOM ? 0 : id + 1; }
constexpr int TypeOfCatalogueRow(int row) { return row == 0 ? TRANSITION_RANDOM : row - 1; }
