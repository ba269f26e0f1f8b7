#pragma once

#include <functional>

class AutoResetEvent;
class CPicturePreviewJob;
class CShowPreviewJob;

// The work of the two preview threads, from the first frame to the last paint. `stop` is the
// stop request the renderer polls after every frame; `ended` clears the running flag at the point
// where a preview counts as over. Both return the render result: 2 when the show was stopped.

// The still picture, its segment, then (after `ended`) the still picture again over the last
// frame. An EFFECT_RANDOM in the job is resolved first.
int PlayPicturePreview(CPicturePreviewJob& job, AutoResetEvent& stop, const std::function<void()>& ended);

// A second's wait, the lead-in, a segment per further picture and the still first picture at the
// end; then 1142 when the show was not stopped, `ended`, and 1157 in every case.
int PlayShowPreview(const CShowPreviewJob& job, AutoResetEvent& stop, const std::function<void()>& ended);
