#pragma once

#include <QHash>

#include <memory>

#include "ui/widgets/TabPage.h"

class CImageLine;
class ProjectTree;
class QAction;
class QComboBox;
class QMenu;
class TransitionCovers;
class TransitionList;
class TransitionPreview;

// The effects page: the project tree, the transition list with its covers, the image effect and
// the two durations with their "Apply to ..." menus, the preview area and the image line.
class EffectsPage : public TabPage {
    Q_OBJECT
public:
    // The page's controls and menu commands.
    enum Id {
        IDC_TRANSITION_CUSTOM = 1001,
        IDC_EFFECT_APPLY = 1107,
        IDC_DISPLAY_DURATION_APPLY = 1108,
        IDC_EFFECT_LIST = 1181,
        IDC_DISPLAY_DURATION = 1182,
        IDC_TRANSITION_DURATION = 1183,
        IDC_EFFECT_LABEL = 1184,
        IDC_ADD_SLIDESHOW = 1303,
        IDC_DELETE_SLIDESHOW = 1304,
        IDC_MOVE_UP_SLIDESHOW = 1305,
        IDC_MOVE_DOWN_SLIDESHOW = 1306,
        IDC_TREE = 1307,
        IDC_TRANSITION_LIST = 1308,
        IDC_TRANSITION_DURATION_APPLY = 1309,
        IDC_TRANSITION_APPLY = 1310,
        IDC_PREVIEW = 1311,
        IDC_IMAGE_LINE = 1312,
        IDC_PREVIEW_FRAME = 1334,
        IDC_DISPLAY_DURATION_LABEL = 1335,
        IDC_TRANSITION_DURATION_LABEL = 1336,
        ID_EFFECT_ALL = 32801,
        ID_EFFECT_SELECTED = 32802,
        ID_DISPLAY_DURATION_ALL = 32803,
        ID_TRANSITION_ALL = 32804,
        ID_TRANSITION_SELECTED = 32805,
        ID_TRANSITION_DURATION_ALL = 32806,
        ID_TRANSITION_DURATION_SELECTED = 32807,
        ID_DISPLAY_DURATION_SELECTED = 32808,
    };

    EffectsPage(CProject& project, Notifications& notifications, QWidget* parent = nullptr);
    ~EffectsPage() override;

    void PageShown() override;
    void ProjectAboutToBeReplaced() override;
    void ProjectReplaced() override;
    void SlideshowsChanged() override;
    void StopPlayback() override;
    void PageHidden() override;
    void RebuildProjectTree() override;
    void ThumbnailsReady(int slideshowIndex, int count) override;

    // Any control by its id; the menu an "Apply to ..." button opens; a menu command by its id.
    QWidget* Control(int id) const { return controls.value(id); }
    QMenu* ApplyMenu(int buttonId) const { return menus.value(buttonId); }
    QAction* MenuCommand(int id) const { return commands.value(id); }
    ProjectTree* Tree() const { return tree; }
    TransitionList* Transitions() const { return transitions; }
    CImageLine* ImageLine() const { return imageLine; }
    TransitionPreview* Preview() const { return preview; }
    QComboBox* EffectList() const { return effectList; }
    QComboBox* DisplayDuration() const { return displayDuration; }
    QComboBox* TransitionDuration() const { return transitionDuration; }
    const TransitionCovers& Covers() const { return *covers; }

    // A click, right click or arrow key in the transition list: play the selected entry.
    void PreviewSelectedTransition();
    // "Transition Effect Custom".
    void CustomiseSelectedTransition();
    // A command of the "Apply to ..." menus.
    void Apply(int commandId);
    // The tree chose a node.
    void SelectSlideshow(int index);
    // The length check, 1140 and the tree, after durations or pictures changed.
    void ProjectChanged();
    // 1156: the preferences were saved.
    void Reinitialise();

private:
    void BuildControls();
    QLayout* BuildChoiceGrid();
    QMenu* BuildApplyMenu(int buttonId, const QString& title, const char* role,
                          std::initializer_list<std::pair<const char*, int>> items);
    void ShowCurrentSlideshow();

    ProjectTree* tree = nullptr;
    TransitionList* transitions = nullptr;
    CImageLine* imageLine = nullptr;
    TransitionPreview* preview = nullptr;
    QComboBox* effectList = nullptr;
    QComboBox* displayDuration = nullptr;
    QComboBox* transitionDuration = nullptr;
    std::unique_ptr<TransitionCovers> covers;
    QHash<int, QWidget*> controls;
    QHash<int, QMenu*> menus;
    QHash<int, QAction*> commands;
};
