/*
 * Declares the music page, a TabPage hosting the project tree, the preview area, the music list
 * and their buttons, with MusicCommands behind them. The builders run in the constructor and fill
 * the widget pointers below, which are null until then. The accessors hand these parts out so
 * other code can drive the page.
 */
#pragma once

#include <QHash>

#include "ui/widgets/TabPage.h"

class MusicCommands;
class MusicList;
class MusicPlayer;
class PreviewView;
class ProjectTree;
class QAbstractButton;
class QFrame;

// The music page: the project's music tracks, a single track on the music player, and the
// slideshow chosen in the tree played with its music in the preview area.
class MusicPage : public TabPage {
    Q_OBJECT
public:
    // The page's controls.
    enum Id {
        IDC_ADD = 1001,
        IDC_DEL = 1107,
        IDC_UP = 1109,
        IDC_PLAY_MUSIC = 1112,
        IDC_TREE = 1315,
        IDC_ADD_SLIDESHOW = 1316,
        IDC_DELETE_SLIDESHOW = 1317,
        IDC_MOVE_UP_SLIDESHOW = 1318,
        IDC_MOVE_DOWN_SLIDESHOW = 1319,
        IDC_PREVIEW = 1320,
        IDC_DOWN = 1321,
        IDC_STOP_MUSIC_PLAY = 1322,
        IDC_MUSIC_LIST = 1324,
        IDC_PREVIEW_SLIDESHOW = 1325,
        IDC_STOP_PREVIEW = 1326,
        IDC_PREVIEW_FRAME = 1337,
    };

    MusicPage(CProject& project, Notifications& notifications, MusicPlayer& player, QWidget* parent = nullptr);
    ~MusicPage() override;

    void PageShown() override;
    void ProjectAboutToBeReplaced() override;
    void ProjectReplaced() override;
    void StopPlayback() override;
    void RebuildProjectTree() override;

    // Returns null for an id with no button, such as IDC_TREE or IDC_PREVIEW.
    QAbstractButton* Button(int id) const { return buttons.value(id); }
    ProjectTree* Tree() const { return tree; }
    MusicList* List() const { return list; }
    PreviewView* Preview() const { return preview; }
    MusicCommands& Commands() const { return *commands; }

private:
    QWidget* BuildTreeColumn();
    QWidget* BuildPreviewRow();
    QWidget* BuildMusicColumn();
    void ConnectCommands();
    void SetMusicButtonsEnabled(bool enabled);
    void SetPreviewButtonsEnabled(bool enabled);

    ProjectTree* tree = nullptr;
    MusicList* list = nullptr;
    PreviewView* preview = nullptr;
    QFrame* previewFrame = nullptr;
    // Every text and picture button, keyed by its control id.
    QHash<int, QAbstractButton*> buttons;
    // A child of the page; Commands() dereferences it, so it is only usable once construction has
    // finished.
    MusicCommands* commands = nullptr;
};
