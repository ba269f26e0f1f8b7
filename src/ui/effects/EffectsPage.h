#pragma once

#include "ui/widgets/TabPage.h"

// The effects page: image effects, transitions, durations and the image line.
class EffectsPage : public TabPage {
    Q_OBJECT
public:
    EffectsPage(CProject& project, Notifications& notifications, QWidget* parent = nullptr);
};
