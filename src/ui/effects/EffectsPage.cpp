/*
 * Builds the effects page and routes its input to the model. The tree picks the slideshow the
 * image line shows, and the transition list drives TransitionPreview. The "Apply to ..." commands
 * pass the combo boxes' values to CImageLine through kApplyCommands. Controls, menus and actions
 * are registered by id in three hashes that the header's accessors read. The constructor makes
 * covers before BuildControls and connects signals only after it, since both use what those steps
 * set.
 */
#include "ui/effects/EffectsPage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "model/CProject.h"
#include "model/ImageEffect.h"
#include "platform/Prompter.h"
#include "render/CPreviewPlayer.h"
#include "ui/dialogs/TransitionSettingsDialog.h"
#include "ui/effects/PreviewChoice.h"
#include "ui/effects/TransitionCovers.h"
#include "ui/effects/TransitionList.h"
#include "ui/effects/TransitionPreview.h"
#include "ui/imageline/CImageLine.h"
#include "ui/widgets/NamedControl.h"
#include "ui/widgets/Notifications.h"
#include "ui/widgets/PictureButton.h"
#include "ui/widgets/PreviewView.h"
#include "ui/widgets/ProjectTree.h"

namespace {

// Property name under which each menu action stores its command id.
constexpr const char* kCommandId = "commandId";
constexpr const char* kApplyText = "Apply to ...";
constexpr const char* kNoTransitionSelected = "No select Transtion Effect in list!";
// The display list runs 1 to 60, so its index is seconds minus one; the transition list runs 0 to
// 10, so its index is the seconds.
constexpr int kLongestDisplay = 60;
constexpr int kLongestTransition = 10;

// What each "Apply to ..." command does: the image line operation and whether it takes only the
// selected pictures.
enum class ApplyKind { ImageEffect, DisplayDuration, Transition, TransitionDuration };

struct ApplyCommand {
    int id;
    ApplyKind kind;
    bool selectedOnly;
};

// Apply searches this table; each of the eight menu ids appears once, and an id not listed here
// makes Apply do nothing.
constexpr ApplyCommand kApplyCommands[] = {
    {EffectsPage::ID_EFFECT_ALL, ApplyKind::ImageEffect, false},
    {EffectsPage::ID_EFFECT_SELECTED, ApplyKind::ImageEffect, true},
    {EffectsPage::ID_DISPLAY_DURATION_ALL, ApplyKind::DisplayDuration, false},
    {EffectsPage::ID_DISPLAY_DURATION_SELECTED, ApplyKind::DisplayDuration, true},
    {EffectsPage::ID_TRANSITION_ALL, ApplyKind::Transition, false},
    {EffectsPage::ID_TRANSITION_SELECTED, ApplyKind::Transition, true},
    {EffectsPage::ID_TRANSITION_DURATION_ALL, ApplyKind::TransitionDuration, false},
    {EffectsPage::ID_TRANSITION_DURATION_SELECTED, ApplyKind::TransitionDuration, true},
};

// Kept for the page's shape; the editor page does this work.
constexpr PictureButtonInfo kSlideshowButtons[] = {
    {EffectsPage::IDC_ADD_SLIDESHOW, "folder-new", QStyle::SP_FileDialogNewFolder, "Add Slideshow"},
    {EffectsPage::IDC_DELETE_SLIDESHOW, "edit-delete", QStyle::SP_TrashIcon, "Delete Slideshow"},
    {EffectsPage::IDC_MOVE_UP_SLIDESHOW, "go-up", QStyle::SP_ArrowUp, "Move Up Slideshow"},
    {EffectsPage::IDC_MOVE_DOWN_SLIDESHOW, "go-down", QStyle::SP_ArrowDown, "Move Down Slideshow"},
};

// One text item per integer from first to last inclusive, so item i shows first + i; NumberList(1,
// 60) has 60 items, index 4 showing 5.
QComboBox* NumberList(int first, int last) {
    auto* list = new QComboBox;
    for (int value = first; value <= last; ++value)
        list->addItem(QString::asprintf("%d", value));
    return list;
}

}  // namespace

EffectsPage::EffectsPage(CProject& owner, Notifications& notices, QWidget* parent) : TabPage(owner, notices, parent) {
    setObjectName("EffectsPage");
    covers = std::make_unique<TransitionCovers>(project.transitionSettings);
    BuildControls();

    connect(tree, &ProjectTree::slideshowChosen, this, &EffectsPage::SelectSlideshow);
    connect(transitions, &TransitionList::previewWanted, this, &EffectsPage::PreviewSelectedTransition);
    connect(imageLine, &CImageLine::slideshowChanged, this, &EffectsPage::ProjectChanged);
    connect(imageLine, &CImageLine::picturesAboutToChange, &notifications, &Notifications::picturesAboutToChange);
    // Plays the requested picture only while the strip has a slideshow; with none attached the
    // request is dropped.
    connect(imageLine, &CImageLine::picturePreviewRequested, this, [this](int index) {
        if (CSlideshow* shown = imageLine->Slideshow())
            preview->PlayPicture(*shown, index);
    });
    // Queued: Reinitialise runs from the event loop after the settingsSaved emission returns, not
    // inside it.
    connect(&notifications, &Notifications::settingsSaved, this, &EffectsPage::Reinitialise, Qt::QueuedConnection);
    setFocusProxy(transitions);
}

// A preview thread paints into this page's view: it ends before the view does.
EffectsPage::~EffectsPage() { preview->Stop(); }

// Creates the five main controls and registers each under the id read from its controlId property.
// It then lays them out in a three-column splitter above the image line.
void EffectsPage::BuildControls() {
    tree = NamedControl(new ProjectTree(project, notifications, false), "ProjectTree", IDC_TREE);
    transitions = NamedControl(new TransitionList, "TransitionList", IDC_TRANSITION_LIST, "Transition effects");
    // Row i of the list gets cover i, the same images the image line draws as transition icons.
    transitions->Fill(project.transitionSettings, covers->Images());
    imageLine = NamedControl(new CImageLine(project), "ImageLine", IDC_IMAGE_LINE);
    imageLine->SetTransitionIcons(covers->Images());
    preview = NamedControl(new TransitionPreview(project, CPreviewPlayer::Shared()), "PreviewFrame", IDC_PREVIEW_FRAME,
                           "Preview");
    NamedControl(preview->View(), "PreviewView", IDC_PREVIEW, TransitionPreview::kIdleText);
    for (QWidget* control : {static_cast<QWidget*>(tree), static_cast<QWidget*>(transitions),
                             static_cast<QWidget*>(imageLine), static_cast<QWidget*>(preview),
                             static_cast<QWidget*>(preview->View())})
        controls.insert(control->property("controlId").toInt(), control);

    auto* custom = NamedControl(new QPushButton("Transition Effect Custom"), "TransitionCustomButton",
                                IDC_TRANSITION_CUSTOM, "Transition Effect Custom");
    controls.insert(IDC_TRANSITION_CUSTOM, custom);
    connect(custom, &QPushButton::clicked, this, &EffectsPage::CustomiseSelectedTransition);
    // Must run before the row below fetches the Apply button from controls; otherwise that lookup
    // finds no button.
    BuildApplyMenu(IDC_TRANSITION_APPLY, "Transition effect apply", "TransitionApplyMenu",
                   {{"Apply to all images", ID_TRANSITION_ALL}, {"Apply to selected images", ID_TRANSITION_SELECTED}});
    auto* transitionRow = new QHBoxLayout;
    transitionRow->addWidget(custom);
    transitionRow->addWidget(controls.value(IDC_TRANSITION_APPLY));
    transitionRow->addStretch();
    auto* middle = new QWidget;
    middle->setObjectName("TransitionColumn");
    auto* middleLayout = new QVBoxLayout(middle);
    middleLayout->setContentsMargins(0, 0, 0, 0);
    middleLayout->addWidget(transitions, 1);
    middleLayout->addLayout(transitionRow);

    auto* right = new QWidget;
    right->setObjectName("EffectColumn");
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    // BuildChoiceGrid creates the three combo boxes and their Apply buttons, so effectList and
    // both duration lists stay null until this call.
    rightLayout->addLayout(BuildChoiceGrid());
    rightLayout->addSpacing(6);
    rightLayout->addWidget(preview, 0, Qt::AlignHCenter);
    rightLayout->addStretch();
    right->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);

    auto* splitter = new QSplitter;
    splitter->setObjectName("EffectsSplitter");
    splitter->addWidget(tree);
    splitter->addWidget(middle);
    splitter->addWidget(right);
    // Only the middle column with the transition list grows when the splitter widens.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setStretchFactor(2, 0);
    splitter->setChildrenCollapsible(false);
    splitter->setSizes({170, 420, 250});
    tree->setMinimumWidth(120);
    // At least one cover wide: 80 + 60 = 140 pixels with the default item size.
    transitions->setMinimumWidth(TransitionCovers::kItemSize.width() + 60);

    // The slideshow buttons are created disabled and hidden, yet registered so Control(id) still
    // returns them.
    for (const PictureButtonInfo& entry : kSlideshowButtons) {
        QToolButton* button = MakePictureButton(entry, this);
        button->setEnabled(false);
        button->hide();
        controls.insert(entry.id, button);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(splitter, 1);
    layout->addWidget(imageLine);
}

// Creates the effect list and both duration lists, preset from the preferences, then a three-row
// grid of label, list and Apply button.
QLayout* EffectsPage::BuildChoiceGrid() {
    effectList = NamedControl(new QComboBox, "EffectList", IDC_EFFECT_LIST, "Effet:");
    // Item index equals the effect level; Apply and PreviewChoice read it back through
    // currentIndex.
    for (int level = 0; level < kImageEffectLevelCount; ++level) {
        const std::string_view name = EffectLevelName(level);
        effectList->addItem(QString::fromUtf8(name.data(), qsizetype(name.size())));
    }
    displayDuration = NamedControl(NumberList(1, kLongestDisplay), "DisplayDurationList", IDC_DISPLAY_DURATION,
                                   "Photo Duration:");
    transitionDuration = NamedControl(NumberList(0, kLongestTransition), "TransitionDurationList",
                                      IDC_TRANSITION_DURATION, "Effect Duration:");
    // The defaults of new pictures from the preferences.
    const CEffectSetting& defaults = project.setting.effect;
    // Out-of-range preferences are clamped to a valid item. displaySeconds 0 selects index 0 (1
    // second) and 90 selects index 59 (60 seconds); transitionSeconds -2 selects index 0.
    effectList->setCurrentIndex(std::clamp(defaults.effectInitType, 0, kImageEffectLevelCount - 1));
    displayDuration->setCurrentIndex(std::clamp(defaults.displaySeconds, 1, kLongestDisplay) - 1);
    transitionDuration->setCurrentIndex(std::clamp(defaults.transitionSeconds, 0, kLongestTransition));

    BuildApplyMenu(IDC_EFFECT_APPLY, "Single effect apply", "EffectApplyMenu",
                   {{"Apply to all images", ID_EFFECT_ALL}, {"Apply to selected images", ID_EFFECT_SELECTED}});
    BuildApplyMenu(IDC_DISPLAY_DURATION_APPLY, "Single Effect time apply", "DisplayDurationApplyMenu",
                   {{"Apply to all images", ID_DISPLAY_DURATION_ALL},
                    {"Apply to selected images", ID_DISPLAY_DURATION_SELECTED}});
    BuildApplyMenu(IDC_TRANSITION_DURATION_APPLY, "Transition effect time apply", "TransitionDurationApplyMenu",
                   {{"Apply to all imges", ID_TRANSITION_DURATION_ALL},
                    {"Apply to selected images", ID_TRANSITION_DURATION_SELECTED}});

    struct Row {
        int labelId;
        const char* caption;
        const char* role;
        QComboBox* list;
        int applyId;
    };
    const Row rows[] = {
        {IDC_EFFECT_LABEL, "Effet:", "EffectLabel", effectList, IDC_EFFECT_APPLY},
        {IDC_DISPLAY_DURATION_LABEL, "Photo Duration:", "DisplayDurationLabel", displayDuration,
         IDC_DISPLAY_DURATION_APPLY},
        {IDC_TRANSITION_DURATION_LABEL, "Effect Duration:", "TransitionDurationLabel", transitionDuration,
         IDC_TRANSITION_DURATION_APPLY},
    };
    auto* grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    for (int i = 0; i < int(std::size(rows)); ++i) {
        const Row& row = rows[i];
        auto* label = NamedControl(new QLabel(row.caption), row.role, row.labelId, row.caption);
        label->setBuddy(row.list);
        controls.insert(row.labelId, label);
        // Registers the list under the id read from its controlId property.
        controls.insert(row.list->property("controlId").toInt(), row.list);
        grid->addWidget(label, i, 0);
        grid->addWidget(row.list, i, 1);
        // The third column takes the Apply button BuildApplyMenu registered under row.applyId
        // above.
        grid->addWidget(controls.value(row.applyId), i, 2);
    }
    return grid;
}

// Adds one action per (text, id) pair, tagged with its id, named Command<id>, stored in commands
// and calling Apply(id). It then makes the Apply button that opens the menu and registers both
// under buttonId.
QMenu* EffectsPage::BuildApplyMenu(int buttonId, const QString& title, const char* role,
                                   std::initializer_list<std::pair<const char*, int>> items) {
    auto* menu = new QMenu(title, this);
    menu->setObjectName(role);
    for (const auto& [text, id] : items) {
        QAction* action = menu->addAction(text);
        action->setProperty(kCommandId, id);
        action->setObjectName(QString("Command%1").arg(id));
        connect(action, &QAction::triggered, this, [this, commandId = id] { Apply(commandId); });
        commands.insert(id, action);
    }
    // The button's role is the menu's with Menu turned to Button: EffectApplyMenu gives
    // EffectApplyButton.
    const QByteArray buttonRole = QByteArray(role).replace("Menu", "Button");
    auto* button = NamedControl(new QPushButton(kApplyText), buttonRole.constData(), buttonId, kApplyText);
    // The menu opens at the button's lower-left corner, mapped to screen coordinates.
    connect(button, &QPushButton::clicked, menu,
            [button, menu] { menu->popup(button->mapToGlobal(QPoint(0, button->height()))); });
    controls.insert(buttonId, button);
    menus.insert(buttonId, menu);
    return menu;
}

// Does nothing with no selection or while the shared player is still stopping a preview; otherwise
// stops the current preview and starts the chosen entry.
void EffectsPage::PreviewSelectedTransition() {
    const int row = transitions->SelectedRow();
    if (row < 0 || CPreviewPlayer::Shared().IsPreviewStopping())
        return;
    preview->Stop();
    const int effectId = PreviewChoice::ImageEffect(effectList->currentIndex());
    // For the Random row this is a randomly picked catalogue row, so the entry played can differ
    // from the one selected.
    const int played = PreviewChoice::TransitionRow(row);
    // Display index 4 plays 5 seconds; transition index 4 plays 4 seconds, matching the lists'
    // ranges.
    preview->PlayEntry(project.transitionSettings.GetEntry(played), effectId, displayDuration->currentIndex() + 1,
                       transitionDuration->currentIndex());
}

// Edits the selected row's own entry, Random included, in a dialog over the window; with no
// selection only a notice is shown.
void EffectsPage::CustomiseSelectedTransition() {
    const int row = transitions->SelectedRow();
    if (row < 0) {
        Prompter::Current().Notice(kNoTransitionSelected);
        return;
    }
    ShowSettingsDialog(project.transitionSettings.GetEntry(row), window());
}

// Finds the command in kApplyCommands and passes the matching list's current value to the image
// line; the two duration kinds then run ProjectChanged.
void EffectsPage::Apply(int commandId) {
    const auto* command = std::find_if(std::begin(kApplyCommands), std::end(kApplyCommands),
                                       [commandId](const ApplyCommand& c) { return c.id == commandId; });
    if (command == std::end(kApplyCommands))
        return;
    switch (command->kind) {
    case ApplyKind::ImageEffect:
        imageLine->ApplyImageEffect(command->selectedOnly, effectList->currentIndex());
        break;
    case ApplyKind::DisplayDuration:
        imageLine->ApplyDisplayDuration(command->selectedOnly, displayDuration->currentIndex() + 1);
        ProjectChanged();
        break;
    case ApplyKind::Transition:
        // Nothing is applied while no transition is selected.
        if (const int row = transitions->SelectedRow(); row >= 0)
            imageLine->ApplyTransition(command->selectedOnly, project.transitionSettings.GetEntry(row));
        break;
    case ApplyKind::TransitionDuration:
        imageLine->ApplyTransitionDuration(command->selectedOnly, transitionDuration->currentIndex());
        ProjectChanged();
        break;
    }
}

// Switches only for a valid index that differs from the current one. slideshowSelected is emitted
// every time with the current index, so an invalid or repeated choice reports the unchanged
// slideshow.
void EffectsPage::SelectSlideshow(int index) {
    if (project.ValidSlideshow(index) && index != project.currentSlideshow) {
        project.currentSlideshow = index;
        imageLine->SetSlideshow(&project.Slideshow(index));
    }
    emit notifications.slideshowSelected(project.currentSlideshow);
}

// The length check runs first, so the notice and the rebuilt tree both see the checked project.
void EffectsPage::ProjectChanged() {
    project.CheckLength();
    emit notifications.slideshowsChanged();
    RebuildProjectTree();
}

void EffectsPage::Reinitialise() { preview->Reinitialise(); }

// Rebuilds the tree, then attaches the current slideshow to the strip, or detaches it when
// currentSlideshow is not valid.
void EffectsPage::ShowCurrentSlideshow() {
    RebuildProjectTree();
    imageLine->SetSlideshow(project.ValidSlideshow(project.currentSlideshow) ? &project.Slideshow(project.currentSlideshow)
                                                                             : nullptr);
}

void EffectsPage::PageShown() { ShowCurrentSlideshow(); }

// Detaches the strip so it holds no pointer into the project being replaced; ProjectReplaced
// attaches the new current one.
void EffectsPage::ProjectAboutToBeReplaced() { imageLine->SetSlideshow(nullptr); }

void EffectsPage::ProjectReplaced() { ShowCurrentSlideshow(); }

// The editor may have deleted the slideshow the strip shows.
void EffectsPage::SlideshowsChanged() {
    // Compares addresses: a slideshow still in the project stays shown. A detached strip (null)
    // never matches and so gets the current slideshow.
    for (int i = 0; i < project.SlideshowCount(); ++i)
        if (&project.Slideshow(i) == imageLine->Slideshow())
            return;
    ShowCurrentSlideshow();
}

void EffectsPage::StopPlayback() { preview->Stop(); }

void EffectsPage::PageHidden() { imageLine->Stop(); }

void EffectsPage::RebuildProjectTree() {
    tree->Rebuild();
    tree->SelectSlideshow(project.currentSlideshow);
}

void EffectsPage::ThumbnailsReady(int slideshowIndex, int) { imageLine->ThumbnailsReady(slideshowIndex); }
