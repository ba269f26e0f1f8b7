#pragma once

#include "ui/widgets/TabPage.h"

// The slideshow editor page: project tree, thumbnails and the picture list.
class EditorPage : public TabPage {
    Q_OBJECT
public:
    EditorPage(CProject& project, Notifications& notifications, QWidget* parent = nullptr);
};
