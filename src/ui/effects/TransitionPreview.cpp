/*
 * Shows a fixed-size framed preview that switches between a black idle label and a PreviewView fed
 * by the shared CPreviewPlayer. PlayEntry fills the job with two sample pictures and a catalogue
 * entry. PlayPicture fills it from a slideshow picture and the one before it. Both end in Start,
 * which adds the TV system and view sink and hands the job to the player. Reinitialise returns to
 * the idle label.
 */
#include "ui/effects/TransitionPreview.h"

#include <QLabel>
#include <QStackedLayout>

#include "model/CProject.h"
#include "model/TransitionFactory.h"
#include "platform/AppFolders.h"
#include "render/CPreviewPlayer.h"
#include "ui/widgets/PreviewView.h"

namespace {

// The player keeps its own copy, so a dialog editing the entry meanwhile cannot race it.
std::shared_ptr<const CTransitionSetting> Copy(const CTransitionSetting* transition) {
    // A null entry gives a null transition, as for a picture without one.
    if (!transition)
        return nullptr;
    return std::shared_ptr<const CTransitionSetting>(CreateTransitionFrom(transition->type, *transition));
}

}  // namespace

TransitionPreview::TransitionPreview(const CProject& owner, CPreviewPlayer& previewPlayer, QWidget* parent)
    : QFrame(parent), project(owner), player(previewPlayer) {
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    view = new PreviewView;
    view->setAccessibleName(kIdleText);
    idle = new QLabel(kIdleText);
    idle->setObjectName("PreviewIdlePicture");
    idle->setAccessibleName(kIdleText);
    idle->setAlignment(Qt::AlignCenter);
    idle->setWordWrap(true);
    // The idle label takes the view's size, so both pages of the stack match.
    idle->setFixedSize(view->size());
    idle->setAutoFillBackground(true);
    QPalette dark = idle->palette();
    dark.setColor(QPalette::Window, Qt::black);
    dark.setColor(QPalette::WindowText, QColor(0xD3, 0xD3, 0xD3));
    idle->setPalette(dark);
    stack = new QStackedLayout(this);
    stack->setContentsMargins(frameWidth(), frameWidth(), frameWidth(), frameWidth());
    stack->addWidget(idle);
    stack->addWidget(view);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

std::string TransitionPreview::SamplePicture(int which) const {
    // which 0 gives <data folder>/menu_pic/0.jpg.
    return (AppFolders::DataFolder() / "menu_pic" / (std::to_string(which) + ".jpg")).string();
}

bool TransitionPreview::PlayEntry(const CTransitionSetting& entry, int effectId, int displaySeconds,
                                  int transitionSeconds) {
    job.picturePath = SamplePicture(0);
    job.secondPath = SamplePicture(1);
    job.effectId = effectId;
    job.displaySeconds = displaySeconds;
    job.transition = Copy(&entry);
    job.transitionSeconds = transitionSeconds;
    return Start();
}

bool TransitionPreview::PlayPicture(const CSlideshow& slideshow, int index) {
    if (index < 0 || index >= slideshow.PictureCount())
        return false;
    const CPictureItem& picture = slideshow.Picture(index);
    job.picturePath = picture.renderFile;
    // The second path is the previous picture's render file, or empty for index 0.
    job.secondPath = index > 0 ? slideshow.Picture(index - 1).renderFile : std::string();
    job.effectId = picture.setting.effect.effectId;
    job.displaySeconds = picture.setting.effect.displaySeconds;
    job.transition = Copy(picture.setting.effect.transition.get());
    job.transitionSeconds = picture.setting.effect.transitionSeconds;
    return Start();
}

bool TransitionPreview::Start() {
    // While the player is still stopping an earlier preview, nothing starts and false is returned.
    if (player.IsPreviewStopping())
        return false;
    player.StopPreview();
    // The TV system is read from the project at each start, so a changed setting applies to the
    // next play.
    job.tvSystem = project.setting.tvSystem;
    job.aspect = 0;
    job.window = view->FrameSink();
    stack->setCurrentWidget(view);
    // True only when StartPicturePreview returns 0.
    return player.StartPicturePreview(job) == 0;
}

void TransitionPreview::Stop() { player.StopPreview(); }

// Stops playback, clears the view, shows the idle label again and drops the stored transition
// copy.
void TransitionPreview::Reinitialise() {
    player.StopPreview();
    view->Reset();
    stack->setCurrentWidget(idle);
    job.transition.reset();
}

bool TransitionPreview::ShowsIdlePicture() const { return stack->currentWidget() == idle; }
