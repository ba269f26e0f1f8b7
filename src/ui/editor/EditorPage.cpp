#include "ui/editor/EditorPage.h"

EditorPage::EditorPage(CProject& owner, Notifications& notices, QWidget* parent) : TabPage(owner, notices, parent) {
    setObjectName("EditorPage");
}
