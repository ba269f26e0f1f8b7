/*
 * Runs vistamo-cli as a child process and checks its exit status, its combined standard output and
 * error, and the files it leaves. Most tests start it through popen and a shell line built by Cli.
 * The interruption tests fork and exec it through Interrupted, so a signal can be sent once a cue
 * appears in its output. Helpers write coloured photo folders, save a two-slideshow project, probe
 * produced videos with ProbeStream and reopen project files with LoadProject for comparison. Each
 * run gets a TempFolder as its home through VISTAMO_HOME.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <vector>

#include "model/CProject.h"
#include "model/CSlideshowEditor.h"
#include "model/ProjectFile.h"
#include "model/TransitionType.h"
#include "support/MediaProbe.h"
#include "support/TestMusic.h"
#include "support/TestPictures.h"

namespace {

// status is the exit code, or -1 when the program could not be started or did not end by a normal
// exit.
struct CliRun {
    int status;
    std::string output;  // standard output and standard error
};

// Runs vistamo-cli with its own home folder, after the shell commands of the prefix.
CliRun Cli(const TempFolder& home, const std::string& arguments, const std::string& prefix = "") {
    // VISTAMO_CLI is joined to the neighbouring literals, so it must be a string literal.
    // Arguments enter the shell line as given, so callers wrap paths holding spaces in single
    // quotes. 2>&1 folds standard error into the captured output.
    const std::string command = prefix +
        "VISTAMO_HOME='" + home.Path().string() + "' '" VISTAMO_CLI "' " + arguments + " 2>&1";
    CliRun run{-1, {}};
    // When popen fails, the run keeps status -1 and no output.
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        // fgets reads at most 511 characters at a time; longer lines arrive in pieces but are
        // joined unchanged.
        while (std::fgets(buffer, sizeof buffer, pipe))
            run.output += buffer;
        const int status = pclose(pipe);
        // pclose gives the wait status of the shell; anything but a normal exit becomes -1.
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return run;
}

// "codec_name,width,height" of the first video stream.
std::string VideoKind(const std::string& file) {
    const auto video = ProbeStream(file, "v:0");
    // An empty probe result means there is no first video stream, and the comparison then shows
    // "no video" instead of reading absent keys.
    if (video.empty())
        return "no video";
    return video.at("codec_name") + "," + video.at("width") + "," + video.at("height");
}

void WritePhotos(const TempFolder& folder, const std::string& subfolder, int count) {
    // Colours repeat every three photos: photo0 red, photo1 dark green, photo2 blue, photo3 red
    // again. Each picture is 96×64.
    const QColor colours[] = {Qt::red, Qt::darkGreen, Qt::blue};
    std::filesystem::create_directories(folder.Path() / subfolder);
    for (int i = 0; i < count; ++i)
        WritePicture(folder, subfolder + "/photo" + std::to_string(i) + ".jpg", 96, 64, colours[i % 3]);
}

// A saved project of two slideshows, "Day one" and "Day two", of two photos each; gives its path.
std::string SaveTwoSlideshows(const TempFolder& work) {
    // The working, temp and output folders all sit inside work, so what the project writes stays
    // in the test's folder.
    CProject project(VISTAMO_DATA_BUILD_DIR);
    project.paths.workingPath = work / "Project_1";
    project.paths.projectFile = work / "trip.prg";
    project.setting.tempPath = work / "Project_1/temp";
    project.setting.outputPath = work / "Project_1/Output";
    project.setting.effect.displaySeconds = 1;
    project.setting.effect.transitionSeconds = 1;
    std::filesystem::create_directories(project.setting.tempPath);
    // Each slideshow's photos go in a folder of its own name, spaces included. The pictures are
    // added to whichever slideshow is current after AddSlideshow.
    for (const char* name : {"Day one", "Day two"}) {
        project.AddSlideshow(name);
        WritePhotos(work, name, 2);
        for (int i = 0; i < 2; ++i)
            CSlideshowEditor(project, project.Slideshow(project.currentSlideshow))
                .AddPicture(work / (std::string(name) + "/photo" + std::to_string(i) + ".jpg"), project.setting);
    }
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return from the function and only
    // compile where it returns void.
    EXPECT_TRUE(SaveProject(project, false));
    return project.paths.projectFile;
}

// A project file read back as the desktop application opens it; preferences go to scratch.
std::unique_ptr<CProject> Reopened(const TempFolder& scratch, const std::string& file) {
    auto project = std::make_unique<CProject>(VISTAMO_DATA_BUILD_DIR);
    project->paths.appPath = scratch.Path().string();
    project->paths.referenceFile = scratch / "referenceFile.xml";
    project->paths.defaultMusicFile = std::string(VISTAMO_DATA_BUILD_DIR) + "/menu_pic/default.mp3";
    project->paths.projectFile = file;
    // EXPECT for the same reason; the project is returned even when loading failed.
    EXPECT_TRUE(LoadProject(*project)) << file;
    return project;
}

// The picture files of a slideshow and, per picture, "display+transition seconds transition".
std::vector<std::string> PictureFiles(const CSlideshow& slideshow) {
    std::vector<std::string> files;
    for (const auto& picture : slideshow.pictures)
        files.push_back(picture->originalFile);
    return files;
}
std::vector<std::string> PictureTimings(const CSlideshow& slideshow) {
    std::vector<std::string> timings;
    for (const auto& picture : slideshow.pictures) {
        const CEffectSetting& effect = picture->setting.effect;
        // Each entry reads like "2+1 T": two seconds shown, one of transition, T the transition's
        // type, or -1 for a picture without a transition.
        timings.push_back(std::to_string(effect.displaySeconds) + "+" + std::to_string(effect.transitionSeconds) +
                          " " + std::to_string(effect.transition ? effect.transition->type : -1));
    }
    return timings;
}

// Every file below a folder whose name ends in one of the extensions.
std::vector<std::string> FilesEndingIn(const std::filesystem::path& folder, std::initializer_list<std::string> endings) {
    std::vector<std::string> found;
    // Every entry is tried against every ending, so a file matching two endings would be listed
    // twice. The order is that of the walk, unsorted; callers only compare the result with an
    // empty list. The iterator throws when the folder cannot be opened.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        for (const std::string& ending : endings)
            if (entry.is_regular_file() && entry.path().string().ends_with(ending))
                found.push_back(entry.path().string());
    return found;
}

// Runs vistamo-cli with its own home folder and sends it the signal once its output shows the cue.
CliRun Interrupted(const TempFolder& home, const std::vector<std::string>& arguments, const std::string& cue,
                   int signal) {
    // One pipe carries both standard output and standard error of the child.
    int output[2];
    if (pipe(output) != 0)
        return {-1, "no pipe"};
    const pid_t child = fork();
    // In the child, the home folder goes through the environment. Both output streams are
    // redirected into the pipe's write end, and the unused read end is closed before exec.
    if (child == 0) {
        setenv("VISTAMO_HOME", home.Path().c_str(), 1);
        dup2(output[1], STDOUT_FILENO);
        dup2(output[1], STDERR_FILENO);
        close(output[0]);
        // argv[0] is the program path. The pointers refer to the strings of arguments, which stay
        // alive through execv.
        std::vector<char*> argv{const_cast<char*>(VISTAMO_CLI)};
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(VISTAMO_CLI, argv.data());
        // Reached only if execv fails. _exit leaves without running the test process's exit
        // handlers or flushing its copied stdio buffers; 127 is the shell's code for a command
        // that could not be run.
        _exit(127);
    }
    // The parent must close its write end, or read would never see end of file and the loop would
    // block after the child exits.
    close(output[1]);
    CliRun run{-1, {}};
    bool sent = false;
    char buffer[512];
    // The cue is searched in the whole output so far, so a cue split across two reads is still
    // found. The signal is sent at most once, and only a successful kill counts as sent.
    for (ssize_t n; (n = read(output[0], buffer, sizeof buffer)) > 0;) {
        run.output.append(buffer, std::size_t(n));
        if (!sent && run.output.find(cue) != std::string::npos)
            sent = kill(child, signal) == 0;
    }
    close(output[0]);
    int status = 0;
    // Reading ends when every write end is closed, normally at the child's exit; waitpid then
    // reaps it. A child ended by the signal rather than by exit gives status -1.
    waitpid(child, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // The note lands in the output, which every failing expectation prints.
    if (!sent)
        run.output += "\n(the cue never came)";
    return run;
}

// The names of every file below a folder, relative to it.
std::vector<std::string> AllFiles(const std::filesystem::path& folder) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            found.push_back(std::filesystem::relative(entry.path(), folder).string());
    // Sorted so that two listings of the same files compare equal whatever order the walk used.
    std::sort(found.begin(), found.end());
    return found;
}

std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Binary mode keeps the bytes as they are; a file that cannot be opened reads as an empty
    // string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(Cli, MakeTurnsAFolderOfPhotosIntoAPlayableVideo) {
    TempFolder home, work;
    // The text file in the photo folder must not make the run fail.
    WritePhotos(work, "photos", 3);
    work.Write("photos/notes.txt", "not a photo");
    // The output path holds spaces and a folder that does not exist yet.
    const std::string out = work / "videos/holiday in the mountains.mp4";
    const CliRun run = Cli(home, "make '" + work / "photos" + "' -o '" + out +
                                  "' --seconds 1 --transition-seconds 1 --transition wipe --effects pan");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(VideoKind(out), "h264,1280,720");  // HD 720p for .mp4
    // Nothing but the progress and the file: no line of FFmpeg's, x264's or Qt's own.
    std::istringstream lines(run.output);
    std::vector<std::string> others;
    // Every line that is not a progress line is collected, and these must be the output path
    // alone.
    for (std::string line; std::getline(lines, line);)
        if (!line.starts_with("progress "))
            others.push_back(line);
    EXPECT_EQ(others, std::vector<std::string>{out}) << run.output;
    EXPECT_FALSE(std::filesystem::exists(home.Path() / "Project_1"));  // its working folder is gone
}

TEST(Cli, ProduceWritesEverySlideshowOfASavedProject) {
    TempFolder home, work;
    const std::string project = SaveTwoSlideshows(work);
    const std::string out = work / "out";
    // Profile 2 with its video size overridden by --set. Each slideshow becomes
    // <output>/<slideshow name>.mp4.
    const CliRun run = Cli(home, "produce '" + project + "' --output '" + out +
                                  "' --profile 2 --set 'Video Size=480x360'");
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char* name : {"Day one", "Day two"})
        EXPECT_EQ(VideoKind(out + "/" + name + ".mp4"), "h264,480,360") << name;
}

TEST(Cli, MistakesAreReportedWithAFailingStatus) {
    TempFolder home, work;
    WritePhotos(work, "photos", 1);
    const std::string photos = "'" + work / "photos" + "'";
    // A file already at an output path, to be kept because the case naming it gives no -y.
    const std::string taken = work.Write("taken.mp4", "an earlier video");
    const std::string inputVideo = work / "a photo named.mp4";
    // A JPEG under an .mp4 name, given as both photo and output with -y, so the program must
    // refuse to write over its own input.
    std::filesystem::copy_file(WritePicture(work, "photo.jpg", 8, 8), inputVideo);
    // 4000 bytes of 'x' under an .mp3 name: music that cannot be played.
    const std::string noise = work.Write("noise.mp3", std::string(4000, 'x'));
    struct Case {
        std::string arguments;
        int status;
        std::string message;
    };
    // Status 2 is for a missing or unknown command or an option without a value, 1 for a request
    // that parses but cannot be done, and 0 for help and version. The message is matched as a
    // substring of the output.
    const Case cases[] = {
        {"", 2, "usage: vistamo-cli COMMAND"},
        {"dance", 2, "unknown command \"dance\""},
        {"make " + photos + " -o", 2, "-o needs a value"},
        {"make " + photos, 1, "make wants the output file: -o OUT"},
        {"make " + photos + " --save-project p.prg", 1, "make wants the output file: -o OUT"},
        {"make " + photos + " -o x.mp4 --no-video", 1, "--no-video makes nothing without --save-project"},
        {"make " + photos + " --save-project p --no-video --profile 2", 1, "--no-video makes none"},
        {"make " + photos + " --save-project p --no-video --set 'Video Size=480x360'", 1, "--no-video makes none"},
        {"make " + photos + " --save-project", 2, "--save-project needs a value"},
        {"make " + photos + " -o x.xyz", 1, "no profile writes .xyz files"},
        {"make " + photos + " -o x.avi --profile 'HD 720p'", 1, "the profile \"HD 720p\" writes .mp4 files"},
        {"make " + photos + " -o '" + taken + "'", 1, taken + " exists; -y (--overwrite) replaces it"},
        {"make '" + inputVideo + "' -o '" + inputVideo + "' -y", 1, "is one of the photos"},
        {"make " + photos + " -o x.mp4 --music /no/such.mp3", 1, "no such music file: /no/such.mp3"},
        {"make " + photos + " -o x.mp4 --music '" + noise + "'", 1, "the music " + noise + " cannot be played"},
        {"make " + photos + " -o x.mp4 --seconds -1", 1, "--seconds is a whole number from 1 to 60, not \"-1\""},
        {"make " + photos + " -o x.mp4 --seconds 99999999999", 1, "from 1 to 60, not \"99999999999\""},
        {"make " + photos + " -o x.mp4 --transition-seconds 11", 1, "--transition-seconds is a whole number from 0 to 10"},
        {"make " + photos + " -o x.mp4 --transition sideways", 1, "--transition is one of alpha"},
        {"make " + photos + " -o x.mp4 --set 'Video Size=7x7'", 1, "does not offer Video Size \"7x7\""},
        {"make /no/such/folder -o x.mp4", 1, "no such photo or folder: /no/such/folder"},
        {"produce '" + work / "missing.prg" + "'", 1, "cannot read the project"},
        {"profiles --help", 0, "usage: vistamo-cli profiles"},
        {"--version", 0, "vistamo-cli 0."},
        {"make --help", 0, "cube-fly"},
    };
    // All cases share one home folder.
    for (const Case& c : cases) {
        const CliRun run = Cli(home, c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.arguments << "\n" << run.output;
    }
    // After all cases, the earlier video is untouched and no x.mp4 or x.avi was left under work.
    EXPECT_EQ(Contents(taken), "an earlier video");
    EXPECT_EQ(FilesEndingIn(work.Path(), {"x.mp4", "x.avi"}), std::vector<std::string>{});
}

TEST(Cli, MakeSkipsADuplicatePhotoAndReplacesAnEarlierVideoOnlyWithOverwrite) {
    TempFolder home, work;
    WritePhotos(work, "photos", 2);
    const std::string out = work.Write("show.mp4", "an earlier video");
    // photo0 is given both inside its folder and on its own, so it appears twice in the input.
    const std::string twice = work / "photos/photo0.jpg";
    const CliRun run = Cli(home, "make '" + work / "photos" + "' '" + twice + "' -o '" + out +
                                     "' --profile 1 --seconds 1 --transition-seconds 0 --overwrite --quiet"
                                     " --transition cube_fly");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("progress"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("skipped " + twice + " (duplicate)"), std::string::npos) << run.output;
    // With --transition-seconds 0 the video lasts 1 + 1 + 1 = 3 s. At 30000/1001 frames a second,
    // the rate named for profile 1 below, that is 89.91 frames, rounded to 90.
    EXPECT_EQ(ProbeStream(out, "v:0").at("nb_read_frames"), "90");  // 1 s lead-in + 1 s of each photo
}

// make shows every photo for --seconds, the first one after the one-second lead-in as well, and
// at 29.97 frames a second the video lasts the seconds asked.
TEST(Cli, MakeShowsEveryPhotoForTheSecondsAsked) {
    struct Case {
        const char* rate;
        int photos;
        int seconds;
        int frames;  // (1 + photos × seconds + (photos − 1) × 1 s of transition) at the rate
    };
    // The expected counts are the seconds times the rate, rounded: 6 s × 25 = 150; 10 s × 29.97 =
    // 299.7, giving 300; 6 s × 29.97 = 179.82, giving 180.
    const Case cases[] = {
        {"25", 1, 5, 150},      // 6 s
        {"29.97", 1, 9, 300},   // 10 s, not 10 × 29 frames
        {"29.97", 2, 2, 180},   // 1 + 2 + 1 + 2 = 6 s
    };
    for (const Case& c : cases) {
        // Fresh folders per case, so the files of one case cannot affect the next.
        TempFolder home, work;
        WritePhotos(work, "photos", c.photos);
        const std::string out = work / "show.mp4";
        const CliRun run = Cli(home, "make '" + work / "photos" + "' -o '" + out + "' --profile 1 --seconds " +
                                         std::to_string(c.seconds) + " --set 'Video Frame Rate=" + c.rate + "'");
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(ProbeStream(out, "v:0").at("nb_read_frames"), std::to_string(c.frames)) << c.rate << " " << c.seconds;
    }
}

// A stopped or failed run leaves the earlier video as it was, no partial file and none of its
// scratch files; the status tells how it ended.
TEST(Cli, AStoppedOrFailedRunLeavesTheEarlierVideoAndNoFilesOfItsOwn) {
    TempFolder work;
    // Twenty photos and music keep the run going past the 30% cue before it can finish.
    WritePhotos(work, "photos", 20);
    const std::string tone = MakeTone(work / "tone.wav", 1);
    const std::string project = SaveTwoSlideshows(work);
    const std::vector<std::string> make = {"make", work / "photos", "-o", work / "out/show.mp4", "-y", "--music",
                                           tone, "--profile", "1", "--seconds", "1", "--transition-seconds", "0"};
    const std::vector<std::string> produce = {"produce", project, "--output", work / "out", "--profile", "1"};
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        std::string earlier;  // the file the run would replace
        int signal;
        int status;
    };
    const Case cases[] = {
        {"make, Ctrl-C", make, "out/show.mp4", SIGINT, 130},
        {"make, SIGTERM", make, "out/show.mp4", SIGTERM, 143},
        {"produce, Ctrl-C", produce, "out/Day one.mp4", SIGINT, 130},
    };
    // A snapshot of work before any run; each case must leave exactly these files. AllFiles lists
    // only regular files, so an out folder left behind once the earlier video is removed does not
    // count.
    const std::vector<std::string> before = AllFiles(work.Path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh home per case, so its listing at the end shows only what that run left.
        TempFolder home;
        work.Write(c.earlier, "an earlier video");
        const CliRun run = Interrupted(home, c.arguments, "progress  30%", c.signal);
        // 130 and 143 are 128 plus the numbers of SIGINT (2) and SIGTERM (15). The program must
        // therefore catch the signal and exit with that code; a process ended by the signal itself
        // would give -1 here.
        EXPECT_EQ(run.status, c.status) << run.output;
        EXPECT_NE(run.output.find("stopped"), std::string::npos) << run.output;
        EXPECT_EQ(Contents(work / c.earlier), "an earlier video");
        std::filesystem::remove(work / c.earlier);
        EXPECT_EQ(AllFiles(work.Path()), before);
        // Only the log and the preferences file remain in home, with no working folder or scratch
        // files.
        EXPECT_EQ(AllFiles(home.Path()), (std::vector<std::string>{"log.txt", "referenceFile.xml"}));
    }

    // A write that fails midway (the shell's file-size limit, 400 kB, about half the video of the
    // sample photos) is a failure like any other.
    TempFolder home;
    work.Write("out/show.mp4", "an earlier video");
    // The samples from the build's data folder replace the generated photos. Copying make's
    // options from index 2 skips "make" and the photos folder.
    std::string arguments = " '" VISTAMO_DATA_BUILD_DIR "/samples'";
    for (std::size_t k = 2; k < make.size(); ++k)
        arguments += " '" + make[k] + "'";
    // The shell ignores SIGXFSZ, and an ignored signal stays ignored across exec, so passing the
    // limit makes the write fail instead of killing the program. ulimit -f counts 512-byte blocks
    // in a POSIX shell: 800 of them make 400 kB.
    const CliRun run = Cli(home, "make" + arguments, "trap '' XFSZ; ulimit -f 800; ");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("vistamo-cli: production failed"), std::string::npos) << run.output;
    EXPECT_EQ(Contents(work / "out/show.mp4"), "an earlier video");
    std::filesystem::remove(work / "out/show.mp4");
    // The failed run leaves no partial video and no scratch files in work.
    EXPECT_EQ(AllFiles(work.Path()), before);
}

TEST(Cli, FramesWritesTheAskedFramesAsPicturesOfTheAskedSize) {
    TempFolder home, work;
    const std::string project = SaveTwoSlideshows(work);
    const std::string png = work / "frames";
    const CliRun run =
        Cli(home, "frames '" + project + "' --slideshow 1 --from 40 --count 3 --png '" + png + "' --size 96x54");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("3 frames in " + png), std::string::npos) << run.output;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(png)) {
        names.push_back(entry.path().filename().string());
        const QImage frame(QString::fromStdString(entry.path().string()));
        EXPECT_EQ(frame.size(), QSize(96, 54)) << names.back();
    }
    // Directory order is unspecified, hence the sort. Names carry the frame number zero-padded to
    // six digits.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"frame000040.png", "frame000041.png", "frame000042.png"}));
}

TEST(Cli, ProfilesListsEveryProfileByNumberAndName) {
    TempFolder home;
    const CliRun run = Cli(home, "profiles");
    ASSERT_EQ(run.status, 0) << run.output;
    CProject project(VISTAMO_DATA_BUILD_DIR);
    ASSERT_TRUE(project.profiles.Load(VISTAMO_DATA_BUILD_DIR));
    const CProfileGroup& group = *project.profiles.CurrentGroup();
    // More than ten profiles, so the loop checks a real list.
    ASSERT_GT(group.ProfileCount(), 10);
    for (int k = 0; k < group.ProfileCount(); ++k) {
        const COutputProfile& profile = *group.ProfileAt(k);
        // Profiles are numbered from 1: the profile at index k appears as "k+1. desc_l  [desc_s,
        // .ext]" ending its line.
        EXPECT_NE(run.output.find(std::to_string(k + 1) + ". " + profile.desc_l + "  [" + profile.desc_s + ", ." +
                                  profile.ext + "]\n"),
                  std::string::npos)
            << profile.desc_l << "\n" << run.output;
    }
    // The listing also shows settings, each name padded to a column before its value.
    EXPECT_NE(run.output.find("Video Size        320x240"), std::string::npos) << run.output;
}

TEST(Cli, MakeSavesAProjectThatReopensAsTheSameSlideshowAndProducesTheSameVideo) {
    TempFolder home, work, scratch;
    WritePhotos(work, "photos", 3);
    const std::string made = work / "videos/trip.mp4";
    const std::string saved = work / "projects/trip.prg";  // ".prg" comes added
    const CliRun run = Cli(home, "make '" + work / "photos" + "' -o '" + made +
                                  "' --seconds 2 --transition-seconds 1 --transition wipe --effects none --profile 1"
                                  " --save-project '" + work / "projects/trip" + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    // Both the saved project and the video are printed, each ending a line.
    EXPECT_NE(run.output.find(saved + "\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(made + "\n"), std::string::npos) << run.output;

    const auto project = Reopened(scratch, saved);
    ASSERT_EQ(project->SlideshowCount(), 1);
    const CSlideshow& slideshow = project->Slideshow(0);
    // The single slideshow is named after the project file. Its pictures keep the folder's order,
    // with the display seconds, transition seconds and wipe given on the command line.
    EXPECT_EQ(slideshow.name, "trip");
    EXPECT_EQ(PictureFiles(slideshow), (std::vector<std::string>{work / "photos/photo0.jpg", work / "photos/photo1.jpg",
                                                                 work / "photos/photo2.jpg"}));
    const std::string wipe = "2+1 " + std::to_string(TRANSITION_WIPE);
    EXPECT_EQ(PictureTimings(slideshow), (std::vector<std::string>{wipe, wipe, wipe}));
    // The output folder recorded in the project is that of the video made.
    EXPECT_EQ(project->setting.outputPath, work / "videos");
    // The project keeps the working folder it was made in, which therefore stays.
    EXPECT_EQ(project->paths.workingPath, home / "Project_1");
    EXPECT_TRUE(std::filesystem::is_directory(project->setting.tempPath)) << project->setting.tempPath;

    const std::string again = work / "again";
    // produce writes trip.mp4, named after the slideshow, into the folder given.
    const CliRun produce = Cli(home, "produce '" + saved + "' --output '" + again + "'");
    ASSERT_EQ(produce.status, 0) << produce.output;
    const auto first = ProbeStream(made, "v:0");
    const auto second = ProbeStream(again + "/trip.mp4", "v:0");
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(VideoKind(again + "/trip.mp4"), VideoKind(made));
    // make shows every second asked (1 + 3 × 2 + 2 × 1 s at 30000/1001); the project keeps the
    // desktop's rule: the lead-in of 29 frames, then 3 s a photo at 29 frames a second.
    EXPECT_EQ(first.at("nb_read_frames"), "270");
    EXPECT_EQ(second.at("nb_read_frames"), "203");
}

TEST(Cli, MakeWithoutVideoOnlySavesTheProjectNamedAsTheDesktopApplicationNamesIt) {
    struct Case {
        std::string given;
        std::string file;       // the project file written, ".prg" added unless the extension is exactly "prg"
        std::string slideshow;  // named after the file
    };
    // The extension test is case-sensitive, so "show.PRG" gets .prg added. The slideshow is the
    // written file's name with its final .prg removed.
    const Case cases[] = {
        {"show", "show.prg", "show"},
        {"show.prg", "show.prg", "show"},
        {"show.PRG", "show.PRG.prg", "show.PRG"},
        {"nested/my show.txt", "nested/my show.txt.prg", "my show.txt"},
    };
    for (const Case& c : cases) {
        TempFolder home, work, scratch;
        WritePhotos(work, "photos", 2);
        // Without -o, --no-video with --save-project only writes the project; the nested folder in
        // the given path is created.
        const CliRun run = Cli(home, "make '" + work / "photos" + "' --seconds 1 --no-video --save-project '" +
                                         work / c.given + "'");
        ASSERT_EQ(run.status, 0) << c.given << "\n" << run.output;
        const std::string file = work / c.file;
        EXPECT_NE(run.output.find(file + "\n"), std::string::npos) << run.output;
        ASSERT_TRUE(std::filesystem::exists(file)) << c.given;
        const auto project = Reopened(scratch, file);
        ASSERT_EQ(project->SlideshowCount(), 1) << c.given;
        EXPECT_EQ(project->Slideshow(0).name, c.slideshow);
        EXPECT_EQ(project->Slideshow(0).PictureCount(), 2) << c.given;
        // `produce` writes beside the project file.
        EXPECT_EQ(project->setting.outputPath, std::filesystem::path(file).parent_path().string());
        // No video of any of these extensions was written in home or work.
        for (const TempFolder* folder : {&home, &work})
            EXPECT_EQ(FilesEndingIn(folder->Path(), {".mp4", ".avi", ".mpg", ".mp2", ".webm"}),
                      std::vector<std::string>{})
                << c.given;
    }
}
