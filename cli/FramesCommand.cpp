/*
 * Implements the frames command. It opens a saved project, checks the slideshow, the frame range
 * and the PNG folder, and resolves the profile and frame size. It then runs the production
 * renderer and saves each frame from --from onward as a numbered PNG, ending the render once
 * --count frames are reached.
 */
#include <QImage>

#include <cstdio>
#include <filesystem>

#include "CliProject.h"
#include "Commands.h"
#include "model/CProject.h"
#include "model/FrameSizeTable.h"
#include "model/XmlNumber.h"
#include "platform/AppFolders.h"
#include "render/CRenderContext.h"
#include "render/CRenderJob.h"
#include "render/RenderShow.h"

namespace fs = std::filesystem;

namespace {

bool FrameSize(const CProject& project, const CliOptions& options, int& width, int& height, std::string& error) {
    if (options.Has("--size")) {
        const std::string size = options.Value("--size");
        // Both sides must be even and lie from 2 to 8192: "1920x1080" passes, while "1921x1080"
        // fails on its odd width.
        if (std::sscanf(size.c_str(), "%dx%d", &width, &height) != 2 || width < 2 || height < 2 || width > 8192 ||
            height > 8192 || width % 2 || height % 2) {
            error = "--size wants WxH with even sides up to 8192, not \"" + size + "\"";
            return false;
        }
        return true;
    }
    const COutputProfile* profile = project.profiles.CurrentProfile();
    // Without --size, the size comes from the current profile's video-size text looked up in the
    // frame-size table.
    const FRAME_SIZE* row = profile ? FindFrameSize(profile->ValueText(PARAM_VIDEO_SIZE)) : nullptr;
    if (!row) {
        error = "the profile names no known frame size; give one with --size";
        return false;
    }
    width = row->width;
    height = row->height;
    return true;
}

}  // namespace

// Renders a slideshow as production does and writes the chosen frames as PNG files.
int RunFrames(const CliOptions& options) {
    if (options.positional.size() != 1)
        return Fail("frames wants one project file (.prg)");
    CProject project(AppFolders::DataFolder().string());
    std::string error;
    if (!CliProject::Open(project, options.positional[0], error))
        return Fail(error);
    // Defaults are slideshow 0, starting frame 0 and one frame. Number leaves a value untouched
    // when its option is absent.
    int index = 0, from = 0, count = 1, width = 0, height = 0;
    if (!options.Number("--slideshow", index, error) || !options.Number("--from", from, error) ||
        !options.Number("--count", count, error))
        return Fail(error);
    if (!project.ValidSlideshow(index))
        return Fail("the project has no slideshow " + std::to_string(index));
    if (from < 0 || count < 1)
        return Fail("--from is at least 0 and --count at least 1");
    if (!options.Has("--png"))
        return Fail("frames wants the folder for the pictures: --png DIR");
    if (options.Has("--profile") && !CliProject::SelectProfile(project, options.Value("--profile"), error))
        return Fail(error);
    if (!FrameSize(project, options, width, height, error))
        return Fail(error);
    const COutputProfile* profile = project.profiles.CurrentProfile();
    // The frame rate comes from the profile's text, with 25 when no profile is current.
    const int framesPerSecond = profile ? XmlNumber(profile->ValueText(PARAM_VIDEO_FRAMERATE)) : 25;

    const fs::path folder = options.Value("--png");
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    CSlideshowRenderJob pictures(project.Slideshow(index));
    CRenderContext context(RENDER_PRODUCTION, width, height, pictures);
    int frame = 0, written = 0;
    bool failed = false;
    // Called once per rendered frame, in order, with frame counting from 0. With --from 10 --count
    // 3, frames 10, 11 and 12 are saved, and after frame 12 the counter reaches 13, so the
    // callback returns RENDER_STOPPED.
    context.encodeFrame = [&](const std::uint8_t*) {
        if (frame >= from) {
            char name[32];
            std::snprintf(name, sizeof name, "frame%06d.png", frame);
            // After one save fails, the short circuit skips saving later frames, but written still
            // counts them.
            failed = failed || !context.canvas.Image().save(QString::fromStdString((folder / name).string()), "PNG");
            ++written;
        }
        ++frame;
        return frame >= from + count ? RENDER_STOPPED : RENDER_GO_ON;  // enough frames: end the show
    };
    // A rate of 0 or below read from the profile text also becomes 25.
    RenderSlideshow(context, framesPerSecond > 0 ? framesPerSecond : 25);
    if (failed)
        return Fail("cannot write the pictures into " + folder.string());
    std::printf("%d frames in %s\n", written, folder.c_str());
    // Nothing written means the show ended before frame --from, and frame then holds the show's
    // frame count.
    return written > 0 ? 0 : Fail("the slideshow has only " + std::to_string(frame) + " frames");
}
