/*
 * Builds the music page: a splitter with the project tree and its disabled slideshow buttons on
 * the left, and on the right the preview frame with its two buttons above the track buttons and
 * the music list. Every text and picture button is stored in the buttons hash under its control
 * id. That hash drives both the wiring to MusicCommands and the enabling of each button group.
 * MusicCommands does the work; the page relays clicks, list shortcuts and the tree's slideshow
 * choice to it, and applies the enable states it emits.
 */
#include "ui/music/MusicPage.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "model/CProject.h"
#include "ui/music/MusicCommands.h"
#include "ui/music/MusicList.h"
#include "ui/widgets/NamedControl.h"
#include "ui/widgets/PictureButton.h"
#include "ui/widgets/PreviewView.h"
#include "ui/widgets/ProjectTree.h"

namespace {

// One text push button: the id it is stored and wired under, the role and caption handed to
// NamedControl, and its tooltip.
struct TextButton {
    int id;
    const char* role;
    const char* caption;
    const char* tip;
};

// Stacked beside the preview frame; SetPreviewButtonsEnabled walks this same table, so a button
// added here is enabled and disabled with the group.
constexpr TextButton kPreviewButtons[] = {
    {MusicPage::IDC_PREVIEW_SLIDESHOW, "PreviewSlideshowButton", "Preview Slideshow", "Play slideshow preview"},
    {MusicPage::IDC_STOP_PREVIEW, "StopPreviewButton", "Stop Preview", "Stop slideshow preview"},
};

// In the order they stand; 0 marks the gap between the list's buttons and the player's.
constexpr TextButton kMusicButtons[] = {
    {MusicPage::IDC_ADD, "AddButton", "Add", "Add music files"},
    {MusicPage::IDC_DEL, "DelButton", "Del", "Delete the selected track"},
    {MusicPage::IDC_UP, "UpButton", "Up", "Move the selected track up"},
    {MusicPage::IDC_DOWN, "DownButton", "Down", "Move the selected track down"},
    {0, nullptr, nullptr, nullptr},
    {MusicPage::IDC_PLAY_MUSIC, "PlayMusicButton", "Play Music", "Play the selected track"},
    {MusicPage::IDC_STOP_MUSIC_PLAY, "StopMusicPlayButton", "Stop Music Play", "Stop music and preview"},
};

// The editor page's slideshow buttons, shown here too but never enabled.
constexpr PictureButtonInfo kSlideshowButtons[] = {
    {MusicPage::IDC_ADD_SLIDESHOW, "folder-new", QStyle::SP_FileDialogNewFolder, "Add Slideshow"},
    {MusicPage::IDC_DELETE_SLIDESHOW, "edit-delete", QStyle::SP_TrashIcon, "Delete Slideshow"},
    {MusicPage::IDC_MOVE_UP_SLIDESHOW, "go-up", QStyle::SP_ArrowUp, "Move Up Slideshow"},
    {MusicPage::IDC_MOVE_DOWN_SLIDESHOW, "go-down", QStyle::SP_ArrowDown, "Move Down Slideshow"},
};

}  // namespace

// The column builders run first because they set list and preview, which MusicCommands takes by
// reference. ConnectCommands runs last because it needs both the commands and the filled buttons
// hash. setParent makes the page delete the commands.
MusicPage::MusicPage(CProject& owner, Notifications& notices, MusicPlayer& player, QWidget* parent)
    : TabPage(owner, notices, parent) {
    setObjectName("MusicPage");
    QWidget* treeColumn = BuildTreeColumn();
    QWidget* musicColumn = BuildMusicColumn();
    commands = new MusicCommands(project, notifications, player, *list, *preview);
    commands->setParent(this);

    auto* splitter = new QSplitter;
    splitter->setObjectName("MusicSplitter");
    splitter->addWidget(treeColumn);
    splitter->addWidget(musicColumn);
    // Stretch 0 on the tree and 1 on the music column sends all extra width to the music side; 190
    // and 660 are only starting widths, and non-collapsible children keep either side from being
    // dragged to nothing.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({190, 660});
    splitter->setChildrenCollapsible(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(splitter, 1);
    ConnectCommands();
    // Focus given to the page goes on to the project tree.
    setFocusProxy(tree);
}

// Runs while the commands object still exists, since a QObject's children are deleted only after
// the derived destructor body.
MusicPage::~MusicPage() { commands->StopMusicAndPreview(); }

QWidget* MusicPage::BuildTreeColumn() {
    auto* buttonRow = new QHBoxLayout;
    buttonRow->setSpacing(2);
    for (const PictureButtonInfo& entry : kSlideshowButtons) {
        QToolButton* button = MakePictureButton(entry, this);
        // Stored in the hash like the others, so Button(id) reaches them, but no action is ever
        // connected to them.
        button->setEnabled(false);
        buttons.insert(entry.id, button);
        buttonRow->addWidget(button);
    }
    buttonRow->addStretch();

    tree = new ProjectTree(project, notifications, false);
    tree->setProperty("controlId", IDC_TREE);
    tree->setMinimumWidth(140);

    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(buttonRow);
    layout->addWidget(tree, 1);
    return column;
}

QWidget* MusicPage::BuildPreviewRow() {
    preview = new PreviewView;
    preview->setProperty("controlId", IDC_PREVIEW);
    previewFrame = NamedControl(new QFrame, "PreviewFrame", IDC_PREVIEW_FRAME, "Slideshow preview");
    previewFrame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    auto* frameLayout = new QVBoxLayout(previewFrame);
    frameLayout->setContentsMargins(3, 3, 3, 3);
    // The fixed-size constraint sizes the frame to the preview's size hint, so the frame hugs the
    // preview instead of stretching with the row.
    frameLayout->setSizeConstraint(QLayout::SetFixedSize);
    frameLayout->addWidget(preview);

    auto* previewButtons = new QVBoxLayout;
    for (const TextButton& entry : kPreviewButtons) {
        auto* button = NamedControl(new QPushButton(entry.caption), entry.role, entry.id, entry.caption);
        button->setToolTip(entry.tip);
        buttons.insert(entry.id, button);
        previewButtons->addWidget(button);
    }
    previewButtons->addStretch();

    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(previewFrame, 0, Qt::AlignTop);
    layout->addSpacing(8);
    layout->addLayout(previewButtons);
    layout->addStretch();
    return row;
}

QWidget* MusicPage::BuildMusicColumn() {
    QWidget* previewRow = BuildPreviewRow();
    auto* musicButtons = new QHBoxLayout;
    musicButtons->setSpacing(4);
    for (const TextButton& entry : kMusicButtons) {
        // An id of 0 is the gap entry: it adds 16 pixels of spacing and no button, so nothing is
        // stored under 0.
        if (entry.id == 0) {
            musicButtons->addSpacing(16);
            continue;
        }
        auto* button = NamedControl(new QPushButton(entry.caption), entry.role, entry.id, entry.caption);
        button->setToolTip(entry.tip);
        buttons.insert(entry.id, button);
        musicButtons->addWidget(button);
    }
    musicButtons->addStretch();

    list = new MusicList;
    auto* title = new QLabel("Music:");
    title->setObjectName("MusicListLabel");
    title->setBuddy(list);

    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(previewRow);
    layout->addSpacing(6);
    layout->addWidget(title);
    layout->addLayout(musicButtons);
    layout->addWidget(list, 1);
    return column;
}

void MusicPage::ConnectCommands() {
    MusicCommands* c = commands;
    // Each button's clicked signal goes straight to one MusicCommands slot; every id here is in
    // the hash because the builders insert them all.
    const std::pair<int, void (MusicCommands::*)()> actions[] = {
        {IDC_ADD, &MusicCommands::Add},
        {IDC_DEL, &MusicCommands::Delete},
        {IDC_UP, &MusicCommands::MoveUp},
        {IDC_DOWN, &MusicCommands::MoveDown},
        {IDC_PLAY_MUSIC, &MusicCommands::PlayMusic},
        {IDC_STOP_MUSIC_PLAY, &MusicCommands::StopMusicPlay},
        {IDC_PREVIEW_SLIDESHOW, &MusicCommands::PreviewSlideshow},
        {IDC_STOP_PREVIEW, &MusicCommands::StopPreview},
    };
    for (const auto& [id, action] : actions)
        connect(buttons.value(id), &QAbstractButton::clicked, c, action);
    // The commands decide when each group is usable; the page only applies the state they emit.
    connect(c, &MusicCommands::musicButtonsEnabled, this, &MusicPage::SetMusicButtonsEnabled);
    connect(c, &MusicCommands::previewButtonsEnabled, this, &MusicPage::SetPreviewButtonsEnabled);
    connect(tree, &ProjectTree::slideshowChosen, c, &MusicCommands::ChooseSlideshow);

    // The list's keys do what its buttons do, while they are enabled.
    const std::pair<QKeySequence, int> keys[] = {
        {QKeySequence::Delete, IDC_DEL},
        {QKeySequence(Qt::ALT | Qt::Key_Up), IDC_UP},
        {QKeySequence(Qt::ALT | Qt::Key_Down), IDC_DOWN},
        {QKeySequence(Qt::Key_Return), IDC_PLAY_MUSIC},
        {QKeySequence(Qt::Key_Enter), IDC_PLAY_MUSIC},
    };
    for (const auto& [sequence, id] : keys) {
        // WidgetShortcut makes each key act only while the list itself has focus, so Delete or
        // Return in the tree does nothing here.
        auto* shortcut = new QShortcut(sequence, list, nullptr, nullptr, Qt::WidgetShortcut);
        // The id is copied into the lambda because the handler runs long after the loop. click()
        // sends the key through the same clicked connection as a mouse click, so each command is
        // reached one way only.
        connect(shortcut, &QShortcut::activated, this, [this, id = id] {
            if (QAbstractButton* button = buttons.value(id); button->isEnabled())
                button->click();
        });
    }
}

// Skips the gap entry, for which buttons.value(0) would return a null pointer.
void MusicPage::SetMusicButtonsEnabled(bool enabled) {
    for (const TextButton& entry : kMusicButtons)
        if (entry.id != 0)
            buttons.value(entry.id)->setEnabled(enabled);
}

void MusicPage::SetPreviewButtonsEnabled(bool enabled) {
    for (const TextButton& entry : kPreviewButtons)
        buttons.value(entry.id)->setEnabled(enabled);
}

// The main window shows the page, or re-initialises it after the settings were saved.
void MusicPage::PageShown() {
    commands->ResetPreviewArea();
    tree->Rebuild();
    commands->FillList();
    // Falls back to slideshow 0 when the current one is not valid; if 0 is not valid either,
    // nothing is selected or chosen, leaving an empty preview.
    const int slideshow = project.ValidSlideshow(project.currentSlideshow) ? project.currentSlideshow : 0;
    if (project.ValidSlideshow(slideshow)) {
        tree->SelectSlideshow(slideshow);
        commands->ChooseSlideshow(slideshow);
    }
}

// Runs before the project is replaced; ProjectReplaced then reruns PageShown to rebuild the tree,
// list and choice from the new project.
void MusicPage::ProjectAboutToBeReplaced() { commands->Forget(); }

void MusicPage::ProjectReplaced() { PageShown(); }

void MusicPage::StopPlayback() {
    commands->StopMusicAndPreview();
    // Both groups are re-enabled after stopping, whatever the commands emitted while playing.
    SetMusicButtonsEnabled(true);
    SetPreviewButtonsEnabled(true);
}

void MusicPage::RebuildProjectTree() {
    tree->Rebuild();
    // After the rebuild the slideshow the commands hold is selected again, so the tree agrees with
    // the commands.
    tree->SelectSlideshow(commands->ChosenSlideshow());
}
