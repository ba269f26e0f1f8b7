/*
 * Declares the editor page, a TabPage holding a project tree, picture buttons, menus and two
 * picture views, with the page's behaviour delegated to an EditorCommands object. The Id enum keys
 * both the buttons and the menu actions, and the accessors expose the widgets and commands by
 * those ids or directly.
 */
#pragma once

#include <QHash>

#include "ui/widgets/TabPage.h"

class EditorCommands;
class PictureDetailList;
class ProjectTree;
class QLabel;
class QMenu;
class QStackedWidget;
class QToolButton;
class ThumbnailListCtrl;

// The slideshow editor page: the project tree, the picture buttons and the pictures of the
// current slideshow as thumbnails or as a table.
class EditorPage : public TabPage {
    Q_OBJECT
public:
    // The page's controls and menu commands.
    enum Id {
        // IDC_ values name the buttons and the duration label, and ID_ values name menu actions.
        // Button and MenuCommand look them up in separate hashes, so an id only works with its own
        // accessor.
        IDC_ADD_SLIDESHOW = 1001,
        IDC_DELETE_SLIDESHOW = 1002,
        IDC_MOVE_UP_SLIDESHOW = 1003,
        IDC_MOVE_DOWN_SLIDESHOW = 1004,
        IDC_ADD_PICTURE = 1005,
        IDC_DELETE_PICTURE = 1006,
        IDC_ARRANGE = 1007,
        IDC_ROTATE_LEFT = 1008,
        IDC_ROTATE_RIGHT = 1009,
        IDC_MOVE_UP_PICTURE = 1013,
        IDC_MOVE_DOWN_PICTURE = 1014,
        IDC_DURATION_TEXT = 1096,
        IDC_EDIT_PICTURE = 1119,
        IDC_NAMES = 1121,
        IDC_IMPORT_FOLDER = 1148,
        IDC_DISPLAY_MODE = 1151,
        ID_SORT_NAME_UP = 32780,
        ID_SORT_NAME_DOWN = 32781,
        ID_SORT_DATE_UP = 32782,
        ID_SORT_DATE_DOWN = 32783,
        ID_BIG_THUMBNAIL = 32798,
        ID_DETAIL_LIST = 32800,
        ID_MODIFY_PICTURE = 32817,
        ID_POPUP_DELETE = 32820,
        ID_RESET_EFFECT = 32821,
        ID_RANDOM_EFFECT = 32822,
        ID_RANDOM_TRANSITION = 32823,
        ID_SET_COVER = 32824,
    };

    EditorPage(CProject& project, Notifications& notifications, QWidget* parent = nullptr);
    ~EditorPage() override;

    void PageShown() override;
    void PicturesAboutToChange() override;
    void ProjectAboutToBeReplaced() override;
    void ProjectReplaced() override;
    void SlideshowsChanged() override;
    void RebuildProjectTree() override;

    // Returns nullptr for an id that has no button, such as a menu id or IDC_DURATION_TEXT.
    QToolButton* Button(int id) const { return buttons.value(id); }
    QAction* MenuCommand(int id) const;
    ProjectTree* Tree() const { return tree; }
    ThumbnailListCtrl* Thumbnails() const { return thumbnails; }
    PictureDetailList* Details() const { return details; }
    QMenu* PopupMenu() const { return popupMenu; }
    QLabel* DurationText() const { return durationText; }
    // Valid only once the constructor has run; before that the pointer is null.
    EditorCommands& Commands() const { return *commands; }
    // 1132: the hint at the add-slideshow button.
    void ShowAddSlideshowHint();

private:
    QMenu* BuildMenu(const QString& title, const char* role,
                     std::initializer_list<std::pair<const char*, int>> items);
    void BuildButtons();
    void BuildMenus();
    void ShowPopupMenu(const QPoint& globalPos);
    void RefreshDurationText();

    // Created in the constructor; the splitter, stacked widget and layout reparent them under the
    // page, which then owns them.
    ProjectTree* tree = nullptr;
    ThumbnailListCtrl* thumbnails = nullptr;
    PictureDetailList* details = nullptr;
    QStackedWidget* views = nullptr;
    QLabel* durationText = nullptr;
    QMenu* arrangeMenu = nullptr;
    QMenu* displayMenu = nullptr;
    QMenu* popupMenu = nullptr;
    // Filled by BuildButtons with every non-gap entry of the button table.
    QHash<int, QToolButton*> buttons;
    // Filled by BuildMenu with every non-separator item of all three menus.
    QHash<int, QAction*> menuCommands;
    EditorCommands* commands = nullptr;
};
