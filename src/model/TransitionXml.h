#pragma once

#include <memory>

#include "model/CTransitionSetting.h"

class CXmlDocument;

enum class TransitionReadResult {
    Read,      // the element was there; the slot holds the record, or nothing for an unknown NAME
    NotFound,  // no element at this level; the slot is unchanged
    Failed,    // a parameter element was missing; the slot is empty
};

// What reading one TRANSITION_EFFECT_SETTING element (the document's current element) gave.
struct TransitionRecordRead {
    bool knownType = false;
    std::unique_ptr<CTransitionSetting> record;  // empty when the type is unknown or a parameter is missing
};

TransitionRecordRead ReadTransitionRecord(CXmlDocument& document);

// Finds the next TRANSITION_EFFECT_SETTING element at the current level and replaces the
// picture's record with the one it holds.
TransitionReadResult ReadTransitionSetting(CXmlDocument& document, std::unique_ptr<CTransitionSetting>& slot);
