#pragma once

#include <string_view>

#include "model/TransitionType.h"
#include "model/TransitionTypeInfo.h"

// Everything that differs between transition types, as data: names, files, the dialog, and each
// parameter with its range, default, random rule and XML element. Records, the XML form, the
// dialogs and the renderer all read this table.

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
