#include "ui/music/MusicPage.h"

MusicPage::MusicPage(CProject& owner, Notifications& notices, QWidget* parent) : TabPage(owner, notices, parent) {
    setObjectName("MusicPage");
}
