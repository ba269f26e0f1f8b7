#pragma once

#include <QObject>
#include <QTimer>

#include <string>
#include <vector>

class CProject;
class CSlideshow;
class MusicList;
class MusicPlayer;
class Notifications;
class PreviewView;

// What the music page's buttons and its tree do: the project's track list (the one kept with the
// first slideshow), the single track on the music player and the slideshow preview with its
// music. The button states follow what plays, through the two signals and two watching timers.
class MusicCommands : public QObject {
    Q_OBJECT
public:
    static constexpr int kMusicWatchMs = 500;
    static constexpr int kPreviewWatchMs = 100;

    MusicCommands(CProject& project, Notifications& notifications, MusicPlayer& player, MusicList& list,
                  PreviewView& preview);
    ~MusicCommands() override;

    // The slideshow the preview plays, or -1.
    int ChosenSlideshow() const { return chosenSlideshow; }
    const std::vector<std::string>& PlayList() const { return playList; }

    void StopMusicAndPreview();
    void FillList();
    void Add();
    void Delete();
    void MoveUp() { Move(true); }
    void MoveDown() { Move(false); }
    void PlayMusic();
    void StopMusicPlay();
    void PreviewSlideshow();
    void StopPreview();
    // A slideshow node of the tree was chosen; an index that is no slideshow changes nothing.
    void ChooseSlideshow(int index);
    // The preview area at the aspect setting's size, reset; nothing plays.
    void ResetPreviewArea();
    // The project's slideshows are about to go: nothing may play them or point at them.
    void Forget();

signals:
    // Add, Del, Up, Down, Play Music and Stop Music Play.
    void musicButtonsEnabled(bool enabled);
    // Preview Slideshow and Stop Preview.
    void previewButtonsEnabled(bool enabled);

private:
    CSlideshow* MusicSlideshow() const;
    void Move(bool up);
    void WatchMusic();
    void WatchPreview();

    CProject& project;
    Notifications& notifications;
    MusicPlayer& player;
    MusicList& list;
    PreviewView& preview;
    int chosenSlideshow = -1;
    std::vector<std::string> playList;
    QTimer musicWatch;
    QTimer previewWatch;
};
