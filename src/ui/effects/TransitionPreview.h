#pragma once

#include <QFrame>

#include <string>

#include "render/CPicturePreviewJob.h"

class CPreviewPlayer;
class CProject;
class CSlideshow;
class CTransitionSetting;
class PreviewView;
class QLabel;
class QStackedLayout;

// The effects page's preview area inside its frame: an idle picture until a preview starts, then
// the picture preview player's frames. It plays the chosen transition and image effect on the two
// sample pictures, or one picture of a slideshow with the transition into it.
class TransitionPreview : public QFrame {
    Q_OBJECT
public:
    static constexpr const char* kIdleText = "Select left effect item to preview";

    TransitionPreview(const CProject& project, CPreviewPlayer& player, QWidget* parent = nullptr);

    // Plays a transition entry with the list choices, the sample pictures and the project's TV
    // system. False, and nothing done, while a stop is under way.
    bool PlayEntry(const CTransitionSetting& entry, int effectId, int displaySeconds, int transitionSeconds);
    // Plays picture `index` of the slideshow with its own effect, durations and transition.
    bool PlayPicture(const CSlideshow& slideshow, int index);
    void Stop();
    // Stops the preview, shows the idle picture and forgets the transition played.
    void Reinitialise();

    bool ShowsIdlePicture() const;
    // The job of the last preview started; its transition is cleared by Reinitialise.
    const CPicturePreviewJob& LastJob() const { return job; }
    PreviewView* View() const { return view; }
    QLabel* IdlePicture() const { return idle; }
    // The sample pictures of the transition preview.
    std::string SamplePicture(int which) const;

private:
    bool Start();

    const CProject& project;
    CPreviewPlayer& player;
    CPicturePreviewJob job;
    QStackedLayout* stack = nullptr;
    QLabel* idle = nullptr;
    PreviewView* view = nullptr;
};
