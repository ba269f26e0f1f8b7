/*
 * Drives the music page through its own buttons at two window sizes. At each size it selects the
 * first track, starts it and saves a shot, then stops it. It then starts the slideshow preview,
 * lets PlayFor run it and saves a shot mid-show before stopping the preview. PlayFor handles
 * events in 10 ms steps until the time runs out or the preview stops. The window ends at 852x582
 * on the editor page.
 */
#include "MusicShots.h"
#include "ShotFiles.h"

#include <cstdio>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTabWidget>
#include <QThread>

#include "render/CPreviewPlayer.h"
#include "ui/music/MusicList.h"
#include "ui/music/MusicPage.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/MenuCommands.h"

namespace {

// Lets the preview play for a while: a second's wait, a second's lead-in, then into the segment.
void PlayFor(int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    // The loop also ends when IsPreviewRunning reports false, so a preview that finishes early
    // does not hold up the rest of the run.
    while (clock.elapsed() < milliseconds && IsPreviewRunning()) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    Settle();
}

}  // namespace

void MusicShots(MainWindow& window, const QString& folder) {
    window.Tabs()->setCurrentIndex(PAGE_MUSIC);
    auto* page = static_cast<MusicPage*>(window.Page(PAGE_MUSIC));
    for (const QSize size : {QSize(852, 582), QSize(1280, 860)}) {
        window.resize(size);
        Settle();
        const QString suffix = QString("-%1x%2").arg(size.width()).arg(size.height());
        page->List()->SelectRow(0);
        page->Button(MusicPage::IDC_PLAY_MUSIC)->click();
        Settle();
        SaveShot(&window, folder, "page-music-playing" + suffix);
        // The music is stopped before the preview starts, so the mid-show shot shows only the
        // preview.
        page->Button(MusicPage::IDC_STOP_MUSIC_PLAY)->click();
        page->Button(MusicPage::IDC_PREVIEW_SLIDESHOW)->click();
        // 2600 ms covers the second's wait and the second's lead-in, plus about 600 ms into the
        // segment.
        PlayFor(2600);
        SaveShot(&window, folder, "page-music-preview-mid-show" + suffix);
        page->Button(MusicPage::IDC_STOP_PREVIEW)->click();
        Settle();
    }
    window.resize(852, 582);
    window.Tabs()->setCurrentIndex(PAGE_EDITOR);
    Settle();
}
