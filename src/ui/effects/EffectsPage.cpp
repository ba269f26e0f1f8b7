#include "ui/effects/EffectsPage.h"

EffectsPage::EffectsPage(CProject& owner, Notifications& notices, QWidget* parent) : TabPage(owner, notices, parent) {
    setObjectName("EffectsPage");
}
