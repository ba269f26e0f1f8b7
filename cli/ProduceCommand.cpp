/*
 * Opens the one project file given, applies the optional output folder, profile and --set choices,
 * then produces every slideshow and prints each output file path on its own line to stdout. Any
 * failure before production returns through Fail with status 1.
 */
#include <cstdio>
#include <filesystem>

#include "CliProject.h"
#include "Commands.h"
#include "model/CProject.h"
#include "platform/AppFolders.h"

namespace fs = std::filesystem;

int RunProduce(const CliOptions& options) {
    if (options.positional.size() != 1)
        return Fail("produce wants one project file (.prg)");
    CProject project(AppFolders::DataFolder().string());
    std::string error;
    if (!CliProject::Open(project, options.positional[0], error))
        return Fail(error);
    if (project.SlideshowCount() == 0)
        return Fail("the project has no slideshow with pictures");
    if (options.Has("--output"))
        project.setting.outputPath = fs::absolute(options.Value("--output")).string();
    if (options.Has("--profile") && !CliProject::SelectProfile(project, options.Value("--profile"), error))
        return Fail(error);
    const auto choices = CliProject::Choices(project, options.Values("--set"), error);
    if (!choices)
        return Fail(error);
    project.CheckLength();
    if (!CliProject::Produce(project, *choices))
        return 1;
    for (const auto& slideshow : project.slideshows)
        std::printf("%s\n", slideshow->outputFile.c_str());
    return 0;
}
