/*
 * Accordion transition; its only parameter, slot 0, is read as the direction.
 */
#pragma once

#include "model/CTransitionSetting.h"

class CTransitionAccordion final : public CTransitionSetting {
public:
    explicit CTransitionAccordion(bool randomValues = false) : CTransitionSetting(TRANSITION_ACCORDION, randomValues) {}
    int direction() const { return Param(0); }
};
