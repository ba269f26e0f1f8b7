#pragma once

#include "ui/widgets/TabPage.h"

// The music page: a slideshow's tracks and its preview with music.
class MusicPage : public TabPage {
    Q_OBJECT
public:
    MusicPage(CProject& project, Notifications& notifications, QWidget* parent = nullptr);
};
