/*
 * Drives the music page. Track edits work on slideshow 0's audio tracks and are mirrored in the
 * MusicList rows. Playback runs through MusicPlayer, and the preview runs through the global
 * preview functions. Nearly every command first calls StopMusicAndPreview. Starting playback or
 * the preview disables the other group of buttons and starts a timer; the timer's Watch slot
 * re-enables them once playing has ended.
 */
#include "ui/music/MusicCommands.h"

#include <QApplication>
#include <QCursor>

#include "model/CProject.h"
#include "model/TrackList.h"
#include "platform/Prompter.h"
#include "produce/MusicPlayer.h"
#include "render/CPreviewPlayer.h"
#include "ui/music/MusicList.h"
#include "ui/widgets/Notifications.h"
#include "ui/widgets/PreviewView.h"
#include "ui/widgets/WaitCursor.h"

MusicCommands::MusicCommands(CProject& owner, Notifications& notices, MusicPlayer& musicPlayer, MusicList& musicList,
                             PreviewView& previewArea)
    : project(owner), notifications(notices), player(musicPlayer), list(musicList), preview(previewArea) {
    // The timers are only configured here; PlayMusic and PreviewSlideshow start them, and the
    // Watch and Stop methods stop them.
    musicWatch.setInterval(kMusicWatchMs);
    previewWatch.setInterval(kPreviewWatchMs);
    connect(&musicWatch, &QTimer::timeout, this, &MusicCommands::WatchMusic);
    connect(&previewWatch, &QTimer::timeout, this, &MusicCommands::WatchPreview);
}

// The preview thread reads the project's slideshow and paints into the page's area.
MusicCommands::~MusicCommands() { StopMusicAndPreview(); }

CSlideshow* MusicCommands::MusicSlideshow() const {
    return project.SlideshowCount() > 0 ? &project.Slideshow(0) : nullptr;
}

void MusicCommands::StopMusicAndPreview() {
    player.StopPlaying();
    ::StopPreview();
}

void MusicCommands::FillList() {
    player.StopPlaying();
    list.Fill(MusicSlideshow());
}

void MusicCommands::Add() {
    WaitCursor wait;
    StopMusicAndPreview();
    // Files are added only when a first slideshow exists, but the list is refilled either way.
    if (MusicSlideshow()) {
        player.StopPlaying();
        AddMusicFiles(project);
    }
    FillList();
    emit previewButtonsEnabled(true);
}

void MusicCommands::Delete() {
    StopMusicAndPreview();
    if (CSlideshow* slideshow = MusicSlideshow()) {
        // The last audio track cannot be deleted; the user is told so and the method returns.
        if (slideshow->AudioTrackCount() == 1) {
            Prompter::Current().Notice("This is last audio, you can not delete it!");
            return;
        }
        player.StopPlaying();
        const int row = list.SelectedRow();
        // The list row is removed only when RemoveTrack returns 0. Start texts are then refreshed
        // because the later tracks shift.
        if (row >= 0 && RemoveTrack(project, *slideshow, row) == 0) {
            list.RemoveRow(row);
            list.RefreshStarts(*slideshow);
            // Removing row 3 of 4 selects row 2. When the list becomes empty, SelectRow(-1) finds
            // no item and only clears the selection.
            list.SelectRow(std::min(row, list.topLevelItemCount() - 1));
        }
    }
    emit previewButtonsEnabled(true);
}

void MusicCommands::Move(bool up) {
    StopMusicAndPreview();
    CSlideshow* slideshow = MusicSlideshow();
    const int row = list.SelectedRow();
    const int to = up ? row - 1 : row + 1;
    // Moving row 0 up gives -1, and moving the last row down goes past the count; both are
    // ignored.
    if (slideshow && row >= 0 && to >= 0 && to < list.topLevelItemCount()) {
        list.MoveRow(row, to);
        if (up)
            MoveTrackUp(project, *slideshow, row);
        else
            MoveTrackDown(project, *slideshow, row);
        list.RefreshStarts(*slideshow);
    }
    emit previewButtonsEnabled(true);
}

void MusicCommands::PlayMusic() {
    StopMusicAndPreview();
    CSlideshow* slideshow = MusicSlideshow();
    const int row = list.SelectedRow();
    // The row is checked against the track count as well, in case the list and the slideshow
    // differ.
    if (!slideshow || row < 0 || row >= slideshow->AudioTrackCount())
        return;
    playList.clear();
    playList.push_back(slideshow->AudioTrack(row).sourcePath);
    player.PlayTracks(playList);
    // The preview buttons stay off until WatchMusic finds the player silent, which it checks every
    // kMusicWatchMs milliseconds.
    emit previewButtonsEnabled(false);
    musicWatch.start();
}

void MusicCommands::WatchMusic() {
    if (player.Sounding())
        return;
    musicWatch.stop();
    emit previewButtonsEnabled(true);
}

void MusicCommands::StopMusicPlay() {
    StopMusicAndPreview();
    musicWatch.stop();
    emit previewButtonsEnabled(true);
}

void MusicCommands::PreviewSlideshow() {
    if (!project.ValidSlideshow(chosenSlideshow))
        return;
    previewWatch.start();
    emit musicButtonsEnabled(false);
    CShowPreviewJob job;
    job.tvSystem = project.setting.tvSystem;
    job.slideshow = &project.Slideshow(chosenSlideshow);
    job.window = preview.FrameSink();
    job.width = preview.Screen().width();
    job.height = preview.Screen().height();
    // Both run on the preview thread: the page and the main window hear of the end later, on theirs.
    job.notifyWindow = [this] { QMetaObject::invokeMethod(this, &MusicCommands::WatchPreview, Qt::QueuedConnection); };
    // This runs on the preview thread and only emits the signal; any handler connected to it
    // across threads runs on its own thread.
    job.mainWindow = [this] { emit notifications.showPreviewEnded(); };
    // The cursor change is posted to qApp, so it happens on the main thread.
    job.waitCursor = [](bool shown) {
        QMetaObject::invokeMethod(qApp, [shown] {
            if (shown)
                QApplication::setOverrideCursor(Qt::WaitCursor);
            else
                QApplication::restoreOverrideCursor();
        }, Qt::QueuedConnection);
    };
    StartShowPreview(std::move(job));
}

void MusicCommands::WatchPreview() {
    // The timer keeps polling while the preview is still running or still stopping.
    if (IsPreviewRunning() || IsPreviewStopping())
        return;
    previewWatch.stop();
    emit musicButtonsEnabled(true);
}

void MusicCommands::StopPreview() {
    StopMusicAndPreview();
    previewWatch.stop();
    emit musicButtonsEnabled(true);
}

void MusicCommands::ChooseSlideshow(int index) {
    if (!project.ValidSlideshow(index))
        return;
    StopMusicAndPreview();
    chosenSlideshow = index;
    const CSlideshow& slideshow = project.Slideshow(index);
    // The area shows the first picture's render file, or is reset when the slideshow has no
    // pictures.
    if (slideshow.PictureCount() > 0)
        preview.ShowPicture(slideshow.Picture(0).renderFile);
    else
        preview.Reset();
}

void MusicCommands::ResetPreviewArea() {
    StopMusicAndPreview();
    musicWatch.stop();
    previewWatch.stop();
    preview.SetAspect(project.paths.aspectRatio);
    emit musicButtonsEnabled(true);
    emit previewButtonsEnabled(true);
}

void MusicCommands::Forget() {
    StopMusicAndPreview();
    // With -1, PreviewSlideshow returns at once until another slideshow is chosen.
    chosenSlideshow = -1;
    list.clear();
    preview.Reset();
}
