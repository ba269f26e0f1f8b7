#pragma once

#include <QAbstractButton>
#include <QTest>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "SilentPlaybackService.h"
#include "UiFixture.h"
#include "model/TrackList.h"
#include "produce/ApplicationMusic.h"
#include "support/TestMusic.h"
#include "support/TestSlideshows.h"
#include "ui/music/MusicCommands.h"
#include "ui/music/MusicList.h"
#include "ui/music/MusicPage.h"
#include "ui/widgets/Notifications.h"
#include "ui/widgets/PreviewView.h"
#include "ui/widgets/ProjectTree.h"

using Strings = std::vector<std::string>;

// The music page of the fixture's project on the offscreen screen, its music on an audio output
// that decodes the files but has no sound card.
class MusicPageTest : public UiFixture {
protected:
    MusicPageTest() { project.paths.loopAudio = 0; }

    MusicPage& OpenPage() {
        page = std::make_unique<MusicPage>(project, notices, music.Player());
        page->resize(800, 430);
        page->show();
        page->PageShown();
        return *page;
    }

    QAbstractButton* Button(int id) const { return page->Button(id); }
    void Click(int id) const { Button(id)->click(); }
    bool Enabled(std::initializer_list<int> ids) const {
        for (int id : ids)
            if (!Button(id)->isEnabled())
                return false;
        return true;
    }

    // A slideshow of two generated pictures whose music is a real tone per (file name, seconds).
    void AddSlideshowWithTracks(const std::vector<std::pair<std::string, double>>& tracks) {
        AddGeneratedSlideshows(project, home, {2});
        for (const auto& [name, seconds] : tracks)
            ASSERT_EQ(AttachTrack(project, project.Slideshow(0), Tone(name, seconds), project.paths.workingPath), 0);
        ASSERT_EQ(project.Slideshow(0).AudioTrackCount(), int(tracks.size()));
    }
    std::string Tone(const std::string& name, double seconds) const { return MakeTone(home / name, seconds); }

    // The file names of the project's music, in order.
    Strings ProjectTracks() const {
        Strings names;
        for (const auto& track : project.Slideshow(0).audioTracks)
            names.push_back(track->fileName);
        return names;
    }
    // One column of the music list, row by row.
    Strings ListColumn(int column) const {
        Strings texts;
        for (int row = 0; row < page->List()->topLevelItemCount(); ++row)
            texts.push_back(page->List()->topLevelItem(row)->text(column).toStdString());
        return texts;
    }

    Notifications notices;
    ApplicationMusic music{project, std::make_unique<SilentPlaybackService>()};
    std::unique_ptr<MusicPage> page;  // goes first: it stops what plays
};
