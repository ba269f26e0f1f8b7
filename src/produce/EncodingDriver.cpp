/*
 * Turns one slideshow into a video file. MakeSlideshowVideo places the slideshow within the whole
 * run's progress and fills a job. EncodeSlideshow loads the encoder module, derives its arguments
 * from the current profile, and opens the encoder on a partial file. It then renders every frame
 * into the encoder, closes it and renames the file into place only on success. Setup failures all
 * return RENDER_SETUP_FAILED before any encoder is opened.
 */
#include "produce/EncodingDriver.h"

#include <cstdio>
#include <filesystem>

#include "model/CProject.h"
#include "model/FrameSizeTable.h"
#include "model/RunLog.h"
#include "model/XmlNumber.h"
#include "platform/AppFolders.h"
#include "produce/EncoderModule.h"
#include "produce/FfmpegLog.h"
#include "produce/PartialOutput.h"
#include "render/CRenderContext.h"
#include "render/CRenderJob.h"
#include "render/RenderShow.h"

namespace {

// Lines longer than 4095 characters are cut off.
void Log(const char* format, auto... values) {
    char line[4096];
    std::snprintf(line, sizeof line, format, values...);
    WriteLog(line);
}

}  // namespace

int EncodeSlideshow(const CProductionJob& job) {
    if (!job.slideshow || job.slideshow->PictureCount() == 0)
        return RENDER_SETUP_FAILED;
    WriteLog("begin Load ZenoEncoder");
    // The module is loaded anew for each slideshow and released when this function returns.
    EncoderModule module;
    if (!module.Loaded())
        return RENDER_SETUP_FAILED;
    WriteLog("End Load ZenoEncoder");
    if (!job.profile)
        return RENDER_SETUP_FAILED;
    const FRAME_SIZE* frame = FindFrameSize(job.profile->ValueText(PARAM_VIDEO_SIZE));
    const EncoderArguments a = EncoderArgumentsFor(*job.profile, *job.slideshow);
    // A rate without whole frames per second would make a video of no frames.
    const int framesPerSecond = XmlNumber(a.frameRate);
    if (!frame || framesPerSecond <= 0)
        return RENDER_SETUP_FAILED;

    // The encoder writes to the partial path, so an existing file of the final name stays until
    // Commit.
    PartialOutput::RemoveLeftovers(a.outputPath);
    PartialOutput output(a.outputPath);
    // For as long as this scope lasts, FFmpeg messages name the output file.
    const FfmpegLog::FileScope naming(a.outputPath);
    const std::string rawFramePath = (AppFolders::DataFolder() / "menu_pic" / "in.yuv").string();
    Log("Begin init encoder rectScreen:%d,%d. m2vFile:%s, strAudioPath:%s, strACodec:%s, strARate:%s, "
        "strASample:%s, strAChannel:%s, strVCodec:%s, strVRate:%s",
        frame->width, frame->height, a.outputPath.c_str(), a.audioPath.c_str(), a.audioCodec.c_str(),
        a.audioBitrate.c_str(), a.sampleRate.c_str(), a.channel.c_str(), a.videoCodec.c_str(),
        a.videoBitrate.c_str());
    module.initEncoder(frame->width, frame->height, output.Path().c_str(), rawFramePath.c_str(), a.audioPath.c_str(),
                       a.audioCodec.c_str(), a.audioBitrate.c_str(), a.sampleRate.c_str(), a.channel.c_str(),
                       a.videoCodec.c_str(), a.videoBitrate.c_str(), a.size.c_str(), a.frameRate.c_str());
    WriteLog("End init encoder");

    CSlideshowRenderJob pictures(*job.slideshow);
    pictures.background = job.background;
    CRenderContext context(RENDER_PRODUCTION, frame->width, frame->height, pictures);
    // Each rendered frame goes straight to the module in I420 form.
    context.encodeFrame = [&module](const std::uint8_t* i420) { return module.encOneFrame(i420); };
    // One frame is worth 65535 / frameCount: 1000 frames gives 65.535 each. Zero frames gives no
    // progress.
    context.progressStep = job.slideshow->frameCount > 0 ? 65535.0 / job.slideshow->frameCount : 0.0;
    context.stopEvent = job.stopEvent;
    if (job.progressCallback && job.progressInfo)
        context.progressCallback = [&job](int position) { job.progressCallback(position, *job.progressInfo); };

    ShowTiming timing;
    if (job.showEverySecondAsked) {
        timing.holdFirstPicture = true;
        // At "29.97", the exact rate is 30000/1001, about 29.97003. Any other rate uses the whole
        // frames per second.
        timing.exactRate = a.frameRate == "29.97" ? 30000.0 / 1001.0 : double(framesPerSecond);
    }
    int result = RenderSlideshow(context, framesPerSecond, timing);
    // A file the module could not complete is no success.
    const int closed = module.closeEncoder();
    // A close error replaces only a success, so a stop still reports as stopped.
    if (result == RENDER_GO_ON && closed != 0)
        result = closed;
    // The rename is tried only after a complete, closed file.
    if (result == RENDER_GO_ON && !output.Commit()) {
        WriteLog("Cannot rename the finished video to " + a.outputPath);
        result = RENDER_SETUP_FAILED;
    }
    return result;
}

int MakeSlideshowVideo(const CProject& project, ProductionControl& control) {
    const int i = project.currentSlideshow;
    if (!project.ValidSlideshow(i))
        return RENDER_SETUP_FAILED;
    const CSlideshow& slideshow = project.Slideshow(i);
    long long before = 0;
    // Counts the frames of all earlier slideshows in long long, so large projects do not overflow
    // int.
    for (int k = 0; k < i; ++k)
        before += project.Slideshow(k).frameCount;
    const int total = project.totalFrames;

    ProgressInfo& info = control.progressInfo;
    info.tag = ProgressInfo::kTag;
    info.index = i;
    // With 1000 frames in total, 400 before and 250 here, base is 0.4 × 65535 = 26214 and share is
    // 0.25. This slideshow then ends near 42597.
    info.base = total > 0 ? static_cast<int>(static_cast<double>(before) / total * 65535.0) : 0;
    info.share = total > 0 ? static_cast<float>(slideshow.frameCount) / static_cast<float>(total) : 0.0f;

    CProductionJob job;
    job.tvSystem = project.setting.tvSystem;
    job.aspectRatio = project.paths.aspectRatio;
    job.slideshow = &slideshow;
    job.progressCallback = control.progressCallback;
    job.stopEvent = control.stopEvent;
    job.stoppedEvent = control.stoppedEvent;
    // The info lives in the control, so the pointer stays valid through EncodeSlideshow.
    job.progressInfo = &info;
    job.profile = project.profiles.CurrentProfile();
    job.showEverySecondAsked = control.showEverySecondAsked;

    Log("Begin make Slideshow video index:%d", i);
    const int result = EncodeSlideshow(job);
    Log("End make Slideshow return value:%d", result);
    return result;
}
