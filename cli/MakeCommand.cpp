/*
 * Implements the make command. It gathers photos from files and folders, reads the timing, effect
 * and transition options, and picks an output profile from the output's extension. Make checks
 * photos, music and the output before it fills a one-slideshow project with music. It can then
 * save that project, produce the video, or both. RunMake wraps Make so that the run's scratch
 * project folder is deleted unless a saved project refers to it.
 */
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <iostream>
#include <set>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "CliProject.h"
#include "Commands.h"
#include "model/AudioConverter.h"
#include "model/CProject.h"
#include "model/CSlideshowEditor.h"
#include "model/ImageEffect.h"
#include "model/PictureFiles.h"
#include "model/ProjectFile.h"
#include "model/TrackList.h"
#include "model/TransitionFactory.h"
#include "model/TransitionTable.h"
#include "platform/AppFolders.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kMp4Default = "HD 720p";

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

bool IsPictureName(const fs::path& path) {
    // Formats unknown to the extension table are still accepted by their lower-cased extension.
    static const char* const kModern[] = {".heic", ".heif", ".avif", ".webp"};
    const std::string extension = Lower(path.extension().string());
    return PictureFiles::ImageTypeOfExtension(path.string()) != 0 ||
           std::find(std::begin(kModern), std::end(kModern), extension) != std::end(kModern);
}

// The photos named on the command line; a folder gives its pictures in name order.
bool CollectPhotos(const std::vector<std::string>& arguments, std::vector<std::string>& photos, std::string& error) {
    for (const std::string& argument : arguments) {
        std::error_code failure;
        // Filesystem errors land in failure instead of throwing, so a path that cannot be checked
        // falls through to the "no such photo" error.
        if (fs::is_directory(argument, failure)) {
            std::vector<std::string> inFolder;
            for (const auto& entry : fs::directory_iterator(argument, failure))
                if (entry.is_regular_file(failure) && IsPictureName(entry.path()))
                    inFolder.push_back(fs::absolute(entry.path()).string());
            // Sorting is per folder only: the arguments keep their order, so "b.jpg dir" puts
            // b.jpg before the folder's pictures.
            std::sort(inFolder.begin(), inFolder.end());
            photos.insert(photos.end(), inFolder.begin(), inFolder.end());
        } else if (fs::is_regular_file(argument, failure)) {
            photos.push_back(fs::absolute(argument).string());
        } else {
            error = "no such photo or folder: " + argument;
            return false;
        }
    }
    if (photos.empty())
        error = "no photos found in " + (arguments.empty() ? std::string("the arguments") : arguments.front());
    return !photos.empty();
}

bool EffectLevel(const std::string& name, int& level, std::string& error) {
    static const std::pair<const char*, int> kLevels[] = {{"none", EFFECT_LEVEL_NONE},
                                                          {"pan", EFFECT_LEVEL_PAN},
                                                          {"panzoom", EFFECT_LEVEL_PAN_ZOOM},
                                                          {"all", EFFECT_LEVEL_PAN_ZOOM_ROTATE}};
    for (const auto& [text, value] : kLevels)
        if (name == text) {
            level = value;
            return true;
        }
    error = "--effects is one of none, pan, panzoom, all";
    return false;
}

// "cube fly", "cube-fly", "cube_fly" and "Cube Fly" all name the same transition.
std::string TransitionKey(const std::string& name) {
    std::string key = Lower(name);
    // Lower-casing comes first, then dashes and underscores become spaces, so "Cube_Fly" gives
    // "cube fly".
    std::replace_if(key.begin(), key.end(), [](char c) { return c == '-' || c == '_'; }, ' ');
    return key;
}

bool TransitionType(const std::string& name, int& type, std::string& error) {
    for (int id = 0; id < kTransitionTypeCount; ++id)
        if (TransitionKey(name) == TransitionKey(std::string(TransitionTypeOf(id).name))) {
            type = id;
            return true;
        }
    error = "--transition is one of " + TransitionNames();
    return false;
}

// The profile asked for, which must write the output's extension; else HD 720p for ".mp4", else
// the first profile writing the output's extension.
bool ChooseProfile(CProject& project, const CliOptions& options, const fs::path& output, std::string& error) {
    const std::string extension = Lower(output.extension().string());
    if (options.Has("--profile")) {
        if (!CliProject::SelectProfile(project, options.Value("--profile"), error))
            return false;
        const COutputProfile& profile = *project.profiles.CurrentProfile();
        // The comparison is lower-case with a leading dot, so a profile writing "MP4" matches
        // "out.mp4".
        if ("." + Lower(profile.ext) == extension)
            return true;
        error = "the profile \"" + profile.desc_s + "\" writes ." + profile.ext + " files; name the output " +
                output.stem().string() + "." + profile.ext;
        return false;
    }
    CProfileGroup* group = project.profiles.CurrentGroup();
    int chosen = -1;
    for (int k = 0; group && k < group->ProfileCount(); ++k) {
        const COutputProfile& profile = *group->ProfileAt(k);
        if ("." + Lower(profile.ext) != extension)
            continue;
        // The first profile with the extension is kept; a later one replaces it only when its
        // short name equals kMp4Default.
        if (chosen < 0 || profile.desc_s == kMp4Default)
            chosen = k;
    }
    if (chosen >= 0) {
        group->SetCurrentProfile(chosen);
        return true;
    }
    error = "no profile writes " + (extension.empty() ? std::string("files without extension") : extension + " files") +
            "; name one with --profile (`vistamo-cli profiles` lists them)";
    return false;
}

// A whole number within the range the project accepts for a picture.
bool Seconds(const CliOptions& options, const std::string& name, int low, int high, int& out, std::string& error) {
    if (!options.Has(name))
        return true;
    const std::string text = options.Value(name);
    long long value = 0;
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing into long long lets very large numbers fail the range check instead of overflowing
    // int. "3s" fails on its trailing character.
    if (problem == std::errc() && end == text.data() + text.size() && value >= low && value <= high) {
        out = static_cast<int>(value);
        return true;
    }
    error = name + " is a whole number from " + std::to_string(low) + " to " + std::to_string(high) + ", not \"" +
            text + "\"";
    return false;
}

bool SameFile(const fs::path& a, const fs::path& b) {
    std::error_code error;
    // equivalent fails with an error when either path is missing, so an output that does not exist
    // yet never counts as an input.
    return fs::equivalent(a, b, error) && !error;
}

// An existing output is replaced only when the user said so, on the command line or when asked.
bool MayReplace(const CliOptions& options, const fs::path& output, std::string& error) {
    std::error_code failure;
    if (!fs::exists(output, failure) || options.Has("-y") || options.Has("--overwrite"))
        return true;
    // Asks only when both stdin and stderr are terminals. In a script, or on any answer other than
    // y or yes, the error below is given.
    if (::isatty(STDIN_FILENO) && ::isatty(STDERR_FILENO)) {
        std::fprintf(stderr, "vistamo-cli: %s exists; replace it? [y/N] ", output.c_str());
        std::string answer;
        std::getline(std::cin, answer);
        if (Lower(answer) == "y" || Lower(answer) == "yes")
            return true;
    }
    error = output.string() + " exists; -y (--overwrite) replaces it";
    return false;
}

// The project file's path as the desktop application saves it: ".prg" is appended unless the
// extension is exactly "prg" (so "show.PRG" becomes "show.PRG.prg").
fs::path ProjectFilePath(const std::string& name) {
    fs::path path = fs::absolute(name);
    // extension() keeps the dot and the case: "show.prg" stays as it is, while "show" and
    // "show.PRG" get ".prg" added.
    if (path.extension() != ".prg")
        path += ".prg";
    return path;
}

// Writes the slideshow as a project that the desktop application and `produce` open.
bool SaveMadeProject(CProject& project, const fs::path& file, std::string& error) {
    std::error_code ignored;
    fs::create_directories(file.parent_path(), ignored);
    project.paths.projectFile = file.string();
    project.modified = 1;  // SaveProject writes only a modified project
    if (SaveProject(project, false))
        return true;
    error = "cannot write the project " + file.string();
    return false;
}

int Make(CProject& project, const CliOptions& options, bool& projectSaved) {
    std::string error;
    std::vector<std::string> photos;
    if (!CollectPhotos(options.positional, photos, error))
        return Fail(error);
    const bool video = !options.Has("--no-video");
    const bool saving = options.Has("--save-project");
    // With --no-video there must still be something to make, so --save-project is required.
    if (!video && !saving)
        return Fail("--no-video makes nothing without --save-project FILE.prg");
    if (!video && (options.Has("--profile") || options.Has("--set")))
        return Fail("--profile and --set choose how the video is made; --no-video makes none");
    if (video && !options.Has("-o"))
        return Fail("make wants the output file: -o OUT (or --save-project FILE.prg --no-video)");
    const fs::path projectFile = saving ? ProjectFilePath(options.Value("--save-project")) : fs::path();
    // Without -o the slideshow is named after the project and `produce` writes beside it.
    const fs::path output = options.Has("-o") ? fs::absolute(options.Value("-o")) : projectFile;
    // Defaults: 3 seconds a photo, 1-second transitions, pan and zoom, and a random transition.
    int seconds = 3, transitionSeconds = 1, level = EFFECT_LEVEL_PAN_ZOOM, type = TRANSITION_RANDOM;
    if (!Seconds(options, "--seconds", 1, 60, seconds, error) ||
        !Seconds(options, "--transition-seconds", 0, 10, transitionSeconds, error) ||
        !EffectLevel(options.Value("--effects", "panzoom"), level, error) ||
        !TransitionType(options.Value("--transition", "random"), type, error) ||
        (video && !ChooseProfile(project, options, output, error)))
        return Fail(error);
    std::vector<std::string> music;
    for (const std::string& file : options.Values("--music")) {
        music.push_back(fs::absolute(file).string());
        std::error_code failure;
        if (!fs::is_regular_file(music.back(), failure))
            return Fail("no such music file: " + file);
        // A measured length of 0 or below rejects the file before any slideshow is built.
        if (AudioConverter::MeasureSeconds(music.back()) <= 0)
            return Fail("the music " + file + " cannot be played");
    }
    if (video) {
        // These checks come before MayReplace, so the user is never asked to overwrite one of the
        // inputs.
        for (const std::string& input : photos)
            if (SameFile(input, output))
                return Fail("the output " + output.string() + " is one of the photos");
        for (const std::string& input : music)
            if (SameFile(input, output))
                return Fail("the output " + output.string() + " is one of the music files");
        if (!MayReplace(options, output, error))
            return Fail(error);
    }
    std::optional<CVideoProduction::ProfileChoices> choices;
    // choices stays empty without video. The *choices below is only reached with video, since the
    // --no-video path returns after saving.
    if (video && !(choices = CliProject::Choices(project, options.Values("--set"), error)))
        return Fail(error);

    CEffectSetting& effect = project.setting.effect;
    effect.displaySeconds = seconds;
    effect.transitionSeconds = transitionSeconds;
    effect.effectInitType = level;
    effect.transition = CreateTransition(type, false);
    project.setting.outputPath = output.parent_path().string();
    // A non-zero result from AddSlideshow is a failure; the output's stem is tried first, then
    // "Slideshow".
    if (project.AddSlideshow(output.stem().string()) != 0 && project.AddSlideshow("Slideshow") != 0)
        return Fail("cannot make a slideshow named after " + output.filename().string());
    CSlideshow& slideshow = project.Slideshow(0);
    CSlideshowEditor editor(project, slideshow);
    std::set<fs::path> added;
    for (const std::string& photo : photos) {
        std::error_code failure;
        const char* skipped = nullptr;
        // Duplicates are detected by their weakly_canonical path, so "a.jpg" and "./a.jpg" count
        // once, and the first occurrence is kept.
        if (!added.insert(fs::weakly_canonical(photo, failure)).second)
            skipped = "duplicate";
        else if (editor.AddPicture(photo, project.setting) != 0)
            skipped = "not a readable picture";
        if (skipped)
            std::fprintf(stderr, "vistamo-cli: skipped %s (%s)\n", photo.c_str(), skipped);
    }
    if (slideshow.PictureCount() == 0)
        return Fail("none of the photos can be read");
    // A non-zero result from AttachTrack skips that track with a duplicate message.
    for (const std::string& file : music)
        if (AttachTrack(project, slideshow, file, project.paths.workingPath) != 0)
            std::fprintf(stderr, "vistamo-cli: skipped %s (duplicate)\n", file.c_str());
    // Default music is added only when no --music track could be attached.
    if (slideshow.AudioTrackCount() == 0)
        AttachDefaultMusic(project, slideshow);
    project.CheckLength();

    if (saving) {
        if (!SaveMadeProject(project, projectFile, error))
            return Fail(error);
        projectSaved = true;
        // Once saved, the project folder must outlive the run: its marker is removed, and
        // projectSaved stops RunMake from deleting it.
        CliProject::KeepFolder(project);
        std::printf("%s\n", projectFile.c_str());
        std::fflush(stdout);
        if (!video)
            return 0;
    }
    // Produce's status drives the result; on failure make exits with 1 and adds no message of its
    // own.
    if (!CliProject::Produce(project, *choices, true))
        return 1;
    std::error_code failure;
    // The video is written to slideshow.outputFile and is renamed to the -o path only when that
    // path differs.
    if (slideshow.outputFile != output.string()) {
        fs::rename(slideshow.outputFile, output, failure);
        if (failure)
            return Fail("cannot write " + output.string() + ": " + failure.message());
    }
    std::printf("%s\n", output.c_str());
    return 0;
}

}  // namespace

std::string TransitionNames() {
    std::string names;
    for (int id = 0; id < kTransitionTypeCount; ++id) {
        // Each name is lower-cased with spaces turned to dashes, a form TransitionKey maps back:
        // "Cube Fly" is listed as "cube-fly".
        std::string name = Lower(std::string(TransitionTypeOf(id).name));
        std::replace(name.begin(), name.end(), ' ', '-');
        names += (id ? ", " : "") + name;
    }
    return names;
}

int RunMake(const CliOptions& options) {
    CProject project(AppFolders::DataFolder().string());
    CliProject::Start(project);
    bool projectSaved = false;
    const int status = Make(project, options, projectSaved);
    // The project folder belongs to this run only, unless a saved project refers to it.
    if (!projectSaved) {
        std::error_code ignored;
        // The folder is removed after a failed make as well, and removal errors are ignored.
        fs::remove_all(project.paths.workingPath, ignored);
    }
    return status;
}
