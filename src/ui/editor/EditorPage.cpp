/*
 * Builds the slideshow editor page: a project tree beside a stacked widget that holds the
 * thumbnail list and the detail table, with a row of picture buttons and a duration label above
 * them. The constructor creates the widgets and the EditorCommands object first; BuildButtons and
 * BuildMenus then wire each button and menu action to a command through lambdas. The slideshow
 * move buttons are the exception and act on the tree directly. The TabPage callbacks bring the
 * tree, the visible view and the duration label back in step with the project. Tree, thumbnail and
 * Notifications signals go to the commands, and some of them are queued.
 */
#include "ui/editor/EditorPage.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include "model/CProject.h"
#include "ui/dialogs/FolderImportDialog.h"
#include "ui/editor/EditorCommands.h"
#include "ui/editor/PictureDetailList.h"
#include "ui/editor/ThumbnailListCtrl.h"
#include "ui/picture/PictureModifyDialog.h"
#include "ui/widgets/Notifications.h"
#include "ui/widgets/PictureButton.h"
#include "ui/widgets/ProjectTree.h"

namespace {

// Name of the dynamic property that BuildMenu puts on each menu action to hold its command id.
constexpr const char* kCommandId = "commandId";

// The picture buttons in the order they stand; 0 marks a gap between groups.
constexpr PictureButtonInfo kButtons[] = {
    {EditorPage::IDC_ADD_SLIDESHOW, "folder-new", QStyle::SP_FileDialogNewFolder, "Add Slideshow, Add picture file"},
    {EditorPage::IDC_IMPORT_FOLDER, "folder-open", QStyle::SP_DirOpenIcon, "Add Slideshow, Import Images From Folder"},
    {EditorPage::IDC_DELETE_SLIDESHOW, "edit-delete", QStyle::SP_TrashIcon, "Delete Slideshow"},
    {EditorPage::IDC_MOVE_UP_SLIDESHOW, "go-up", QStyle::SP_ArrowUp, "Move Up Slideshow"},
    {EditorPage::IDC_MOVE_DOWN_SLIDESHOW, "go-down", QStyle::SP_ArrowDown, "Move Down Slideshow"},
    {0, nullptr, QStyle::SP_CustomBase, nullptr},
    {EditorPage::IDC_ADD_PICTURE, "list-add", QStyle::SP_FileIcon, "Add Picture"},
    {EditorPage::IDC_DELETE_PICTURE, "list-remove", QStyle::SP_DialogDiscardButton, "Delete Picture"},
    {EditorPage::IDC_MOVE_UP_PICTURE, "go-previous", QStyle::SP_ArrowLeft, "Move Up Picture"},
    {EditorPage::IDC_MOVE_DOWN_PICTURE, "go-next", QStyle::SP_ArrowRight, "Move Down Picture"},
    {EditorPage::IDC_ARRANGE, "view-sort-ascending", QStyle::SP_FileDialogListView, "Arrange Picture"},
    {EditorPage::IDC_ROTATE_LEFT, "object-rotate-left", QStyle::SP_BrowserReload, "Rotate left Picture"},
    {EditorPage::IDC_ROTATE_RIGHT, "object-rotate-right", QStyle::SP_BrowserReload, "Rotate right Picture"},
    {EditorPage::IDC_EDIT_PICTURE, "document-edit", QStyle::SP_FileDialogDetailedView, "Edit Picture"},
    {0, nullptr, QStyle::SP_CustomBase, nullptr},
    {EditorPage::IDC_DISPLAY_MODE, "view-list-icons", QStyle::SP_FileDialogContentsView, "Look up mode"},
    {EditorPage::IDC_NAMES, "format-text-bold", QStyle::SP_FileDialogInfoView, "Hide file name or not"},
};

}  // namespace

EditorPage::EditorPage(CProject& owner, Notifications& notices, QWidget* parent) : TabPage(owner, notices, parent) {
    setObjectName("EditorPage");
    tree = new ProjectTree(project, notifications, true);
    tree->setProperty("controlId", 1149);
    thumbnails = new ThumbnailListCtrl(project, notifications);
    thumbnails->setProperty("controlId", 1030);
    details = new PictureDetailList;
    details->setProperty("controlId", 1150);
    views = new QStackedWidget;
    views->setObjectName("PictureViews");
    // The order of insertion gives the thumbnails index 0 and the details index 1, the same values
    // as MODE_THUMBNAILS and MODE_DETAILS.
    views->addWidget(thumbnails);
    views->addWidget(details);
    // This must come before BuildButtons and BuildMenus, because their lambdas copy the commands
    // pointer when they are made. Built later, those lambdas would hold the header's nullptr.
    commands = new EditorCommands(project, notifications, *tree, *thumbnails, *details, *views);
    // EditorCommands is built without a parent, so the page takes ownership here and Qt deletes it
    // with the page.
    commands->setParent(this);
    // Replaces the folder chooser with the real import dialog, parented to this page.
    commands->chooseFolders = [this] { return FolderImportDialog::Choose(this); };

    // Placeholder text; RefreshDurationText overwrites it whenever the page is shown or the
    // project is replaced.
    durationText = new QLabel("Slideshow Duration: 00:00:00");
    durationText->setObjectName("DurationText");
    durationText->setAccessibleName("Slideshow duration");
    durationText->setProperty("controlId", IDC_DURATION_TEXT);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->setSpacing(2);
    // Fills the buttons hash, which the loop below reads; buttons.value would return nullptr for
    // an id not yet inserted.
    BuildButtons();
    for (const PictureButtonInfo& entry : kButtons) {
        // Entries with id 0 are the group gaps of kButtons and become 12-pixel spacings.
        if (entry.id == 0)
            buttonRow->addSpacing(12);
        else
            buttonRow->addWidget(buttons.value(entry.id));
    }
    // The stretch takes all spare width, which pushes the duration label to the right end of the
    // row.
    buttonRow->addStretch();
    buttonRow->addWidget(durationText);
    // Must follow BuildButtons, because it attaches the arrange and display-mode menus to buttons
    // looked up in the buttons hash.
    BuildMenus();

    auto* splitter = new QSplitter;
    splitter->setObjectName("EditorSplitter");
    splitter->addWidget(tree);
    splitter->addWidget(views);
    // The tree keeps its width when the window resizes and the picture views take all extra space;
    // 190 and 660 are only the starting widths.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({190, 660});
    // Together with the 140-pixel minimum, this stops the user from dragging the tree fully shut.
    splitter->setChildrenCollapsible(false);
    tree->setMinimumWidth(140);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(buttonRow);
    layout->addWidget(splitter, 1);

    connect(tree, &ProjectTree::slideshowChosen, commands, &EditorCommands::SelectSlideshow);
    connect(tree, &ProjectTree::addSlideshowWanted, commands, &EditorCommands::AddSlideshow);
    connect(tree, &ProjectTree::deleteSlideshowWanted, commands, &EditorCommands::DeleteSlideshow);
    connect(tree, &ProjectTree::deleteAllWanted, commands, &EditorCommands::DeleteAllSlideshows);
    // Queued, so the deletion runs from the event loop after the thumbnail list has returned from
    // emitting, not while it is still inside its own handler.
    connect(thumbnails, &ThumbnailListCtrl::deleteWanted, commands, &EditorCommands::DeletePictures,
            Qt::QueuedConnection);
    connect(thumbnails, &ThumbnailListCtrl::popupWanted, this, &EditorPage::ShowPopupMenu);
    connect(thumbnails, &ThumbnailListCtrl::filesDropped, commands, &EditorCommands::AddDropped);
    connect(&notifications, &Notifications::addSlideshowHintWanted, this, &EditorPage::ShowAddSlideshowHint,
            Qt::QueuedConnection);
    connect(&notifications, &Notifications::pictureEdited, commands, &EditorCommands::PictureEdited,
            Qt::QueuedConnection);
    // Giving focus to the page hands it to the tree.
    setFocusProxy(tree);
}

// Stops thumbnail loading while the thumbnail list still exists, before the page's child widgets
// are destroyed.
EditorPage::~EditorPage() { thumbnails->StopLoadingQuietly(); }

// Creates one button per non-gap kButtons entry, keyed by its id. IDC_ARRANGE and IDC_DISPLAY_MODE
// get no click action here because BuildMenus gives them drop-down menus instead.
void EditorPage::BuildButtons() {
    for (const PictureButtonInfo& entry : kButtons)
        if (entry.id != 0)
            buttons.insert(entry.id, MakePictureButton(entry, this));
    EditorCommands* c = commands;
    const std::pair<int, std::function<void()>> actions[] = {
        {IDC_ADD_SLIDESHOW, [c] { c->AddSlideshow(); }},
        {IDC_IMPORT_FOLDER, [c] { c->ImportFolders(); }},
        {IDC_DELETE_SLIDESHOW, [c] { c->DeleteSlideshow(); }},
        {IDC_MOVE_UP_SLIDESHOW, [this] { tree->MoveNodeUp(); }},
        {IDC_MOVE_DOWN_SLIDESHOW, [this] { tree->MoveNodeDown(); }},
        {IDC_ADD_PICTURE, [c] { c->AddPictures(); }},
        {IDC_DELETE_PICTURE, [c] { c->DeletePictures(); }},
        {IDC_MOVE_UP_PICTURE, [c] { c->MovePicture(true); }},
        {IDC_MOVE_DOWN_PICTURE, [c] { c->MovePicture(false); }},
        {IDC_ROTATE_LEFT, [c] { c->Rotate(true); }},
        {IDC_ROTATE_RIGHT, [c] { c->Rotate(false); }},
        {IDC_NAMES, [c] { c->ToggleNames(); }},
        {IDC_EDIT_PICTURE, [c] { c->EditPicture(); }},
    };
    // With this page as the context object, the connections end when the page is destroyed.
    for (const auto& [id, action] : actions)
        connect(buttons.value(id), &QToolButton::clicked, this, action);
    // Without a themed icon both turns would look alike: the left one is the right one mirrored.
    if (QIcon::fromTheme("object-rotate-left").isNull()) {
        // Renders the right-turn icon at 24×24 and flips it horizontally. Both buttons fall back
        // to the same standard icon.
        const QImage right = buttons.value(IDC_ROTATE_RIGHT)->icon().pixmap(24, 24).toImage();
        buttons.value(IDC_ROTATE_LEFT)->setIcon(QIcon(QPixmap::fromImage(right.mirrored(true, false))));
    }
    // The dialog lives on the stack and exec blocks until it closes, so the forwarding connection
    // dies with it. Its pictureEdited signal reaches EditorCommands::PictureEdited through the
    // queued connection made in the constructor.
    commands->editPicture = [this](int picture) {
        PictureModifyDialog dialog(project, project.currentSlideshow, picture, window());
        connect(&dialog, &PictureModifyDialog::pictureEdited, &notifications, &Notifications::pictureEdited);
        dialog.exec();
    };
}

// An item with id 0 becomes a separator and its text is ignored. Every other item gets its id as a
// property, an object name such as "Command32780", and an entry in menuCommands, which later code
// looks up.
QMenu* EditorPage::BuildMenu(const QString& title, const char* role,
                             std::initializer_list<std::pair<const char*, int>> items) {
    auto* menu = new QMenu(title, this);
    menu->setObjectName(role);
    for (const auto& [text, id] : items) {
        if (id == 0) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(text);
        action->setProperty(kCommandId, id);
        action->setObjectName(QString("Command%1").arg(id));
        menuCommands.insert(id, action);
    }
    return menu;
}

void EditorPage::BuildMenus() {
    arrangeMenu = BuildMenu("Picture Rearrange", "ArrangeMenu",
                            {{"Ascending by Name", ID_SORT_NAME_UP},
                             {"Descending by Name", ID_SORT_NAME_DOWN},
                             {"", 0},
                             {"Ascending by Date", ID_SORT_DATE_UP},
                             {"Descending by Date", ID_SORT_DATE_DOWN}});
    displayMenu = BuildMenu("Display Mode", "DisplayModeMenu",
                            {{"Big thumbnail", ID_BIG_THUMBNAIL}, {"Detail list", ID_DETAIL_LIST}});
    popupMenu = BuildMenu("Thumbnail popup menu", "ThumbnailPopupMenu",
                          {{"Modify pic", ID_MODIFY_PICTURE},
                           {"Delete", ID_POPUP_DELETE},
                           {"", 0},
                           {"Reset image effect(No Pan/Zoom/Rotate)", ID_RESET_EFFECT},
                           {"Randomize image effect (Pan/Zoom/Rotate)", ID_RANDOM_EFFECT},
                           {"Randomize transition effect", ID_RANDOM_TRANSITION},
                           {"", 0},
                           {"Set as menu thumbnail", ID_SET_COVER}});
    // InstantPopup opens the menu on press, so these two buttons never need a clicked handler.
    for (auto [id, menu] : {std::pair{IDC_ARRANGE, arrangeMenu}, std::pair{IDC_DISPLAY_MODE, displayMenu}}) {
        QToolButton* button = buttons.value(id);
        button->setMenu(menu);
        button->setPopupMode(QToolButton::InstantPopup);
    }
    EditorCommands* c = commands;
    const std::pair<int, std::function<void()>> actions[] = {
        {ID_SORT_NAME_UP, [c] { c->Sort(true, true); }},
        {ID_SORT_NAME_DOWN, [c] { c->Sort(true, false); }},
        {ID_SORT_DATE_UP, [c] { c->Sort(false, true); }},
        {ID_SORT_DATE_DOWN, [c] { c->Sort(false, false); }},
        {ID_BIG_THUMBNAIL, [c] { c->SetDisplayMode(EditorCommands::MODE_THUMBNAILS); }},
        {ID_DETAIL_LIST, [c] { c->SetDisplayMode(EditorCommands::MODE_DETAILS); }},
        {ID_POPUP_DELETE, [c] { c->DeletePictures(); }},
        {ID_RESET_EFFECT, [c] { c->ResetEffects(); }},
        {ID_RANDOM_EFFECT, [c] { c->RandomizeEffects(); }},
        {ID_RANDOM_TRANSITION, [c] { c->RandomizeTransitions(); }},
        {ID_SET_COVER, [c] { c->SetCover(); }},
        {ID_MODIFY_PICTURE, [c] { c->EditPicture(); }},
    };
    for (const auto& [id, action] : actions)
        connect(menuCommands.value(id), &QAction::triggered, this, action);
    // Checked each time the popup opens. With exactly one thumbnail selected, Modify and Set Cover
    // are enabled; with 0 or 3 selected, both are disabled. Delete and the effect items stay
    // enabled.
    connect(popupMenu, &QMenu::aboutToShow, this, [this] {
        const bool one = thumbnails->SelectedIndices().size() == 1;
        menuCommands.value(ID_MODIFY_PICTURE)->setEnabled(one);
        menuCommands.value(ID_SET_COVER)->setEnabled(one);
    });
}

// QHash::value gives nullptr for an id that BuildMenu never registered, for example a button id.
QAction* EditorPage::MenuCommand(int id) const { return menuCommands.value(id); }

void EditorPage::ShowPopupMenu(const QPoint& globalPos) { popupMenu->popup(globalPos); }

// Order matters: the tree is rebuilt before the current slideshow is selected in it, and only then
// is the picture view reloaded for that slideshow.
void EditorPage::PageShown() {
    tree->Rebuild();
    tree->SelectSlideshow(project.currentSlideshow);
    commands->ReloadView();
    RefreshDurationText();
    tree->setFocus();
}

// Halts thumbnail loading before the pictures it may still be reading change.
void EditorPage::PicturesAboutToChange() { thumbnails->StopLoading(); }

void EditorPage::ProjectAboutToBeReplaced() { commands->ClearView(); }

// The view is cleared again after the replacement, then everything is rebuilt from the new project
// in the same order as PageShown.
void EditorPage::ProjectReplaced() {
    commands->ClearView();
    tree->Rebuild();
    tree->SelectSlideshow(project.currentSlideshow);
    commands->ReloadView();
    RefreshDurationText();
}

void EditorPage::SlideshowsChanged() {
    tree->RefreshNode(-1);
    RefreshDurationText();
}

void EditorPage::RebuildProjectTree() {
    tree->Rebuild();
    tree->SelectSlideshow(project.currentSlideshow);
}

// Example: 3725 seconds gives 3725/3600 = 1 hour, 125/60 = 2 minutes and 5 seconds, shown as
// "Total Duration 01:02:05". Because %02d is only a minimum width, 360000 seconds shows as
// "100:00:00".
void EditorPage::RefreshDurationText() {
    const int seconds = project.TotalSeconds();
    durationText->setText(
        QString::asprintf("Total Duration %02d:%02d:%02d", seconds / 3600, seconds % 3600 / 60, seconds % 60));
}

// Does nothing while the add button is hidden. QToolTip::setFont is application-wide, so other
// tooltips shown within these 8 seconds also use the large bold font. The single-shot timer then
// restores the default font after the same 8000 ms the tip is shown for.
void EditorPage::ShowAddSlideshowHint() {
    QToolButton* button = buttons.value(IDC_ADD_SLIDESHOW);
    if (!button->isVisible())
        return;
    QFont font("Arial");
    font.setPixelSize(16);
    font.setWeight(QFont::Bold);
    QToolTip::setFont(font);
    QToolTip::showText(button->mapToGlobal(QPoint(button->width() / 2, button->height())),
                       "Please add slideshow here!", button, {}, 8000);
    QTimer::singleShot(8000, this, [] { QToolTip::setFont(QFont()); });
}
