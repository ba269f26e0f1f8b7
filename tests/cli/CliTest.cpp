#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <vector>

#include "model/CProject.h"
#include "model/CSlideshowEditor.h"
#include "model/ProjectFile.h"
#include "model/TransitionType.h"
#include "support/MediaProbe.h"
#include "support/TestPictures.h"

namespace {

struct CliRun {
    int status;
    std::string output;  // standard output and standard error
};

// Runs vistamo-cli with its own home folder.
CliRun Cli(const TempFolder& home, const std::string& arguments) {
    const std::string command =
        "VISTAMO_HOME='" + home.Path().string() + "' '" VISTAMO_CLI "' " + arguments + " 2>&1";
    CliRun run{-1, {}};
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe))
            run.output += buffer;
        const int status = pclose(pipe);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return run;
}

// "codec_name,width,height" of the first video stream.
std::string VideoKind(const std::string& file) {
    const auto video = ProbeStream(file, "v:0");
    if (video.empty())
        return "no video";
    return video.at("codec_name") + "," + video.at("width") + "," + video.at("height");
}

void WritePhotos(const TempFolder& folder, const std::string& subfolder, int count) {
    const QColor colours[] = {Qt::red, Qt::darkGreen, Qt::blue};
    std::filesystem::create_directories(folder.Path() / subfolder);
    for (int i = 0; i < count; ++i)
        WritePicture(folder, subfolder + "/photo" + std::to_string(i) + ".jpg", 96, 64, colours[i % 3]);
}

// A saved project of two slideshows, "Day one" and "Day two", of two photos each; gives its path.
std::string SaveTwoSlideshows(const TempFolder& work) {
    CProject project(VISTAMO_DATA_BUILD_DIR);
    project.paths.workingPath = work / "Project_1";
    project.paths.projectFile = work / "trip.prg";
    project.setting.tempPath = work / "Project_1/temp";
    project.setting.outputPath = work / "Project_1/Output";
    project.setting.effect.displaySeconds = 1;
    project.setting.effect.transitionSeconds = 1;
    std::filesystem::create_directories(project.setting.tempPath);
    for (const char* name : {"Day one", "Day two"}) {
        project.AddSlideshow(name);
        WritePhotos(work, name, 2);
        for (int i = 0; i < 2; ++i)
            CSlideshowEditor(project, project.Slideshow(project.currentSlideshow))
                .AddPicture(work / (std::string(name) + "/photo" + std::to_string(i) + ".jpg"), project.setting);
    }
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
        timings.push_back(std::to_string(effect.displaySeconds) + "+" + std::to_string(effect.transitionSeconds) +
                          " " + std::to_string(effect.transition ? effect.transition->type : -1));
    }
    return timings;
}

// Every file below a folder whose name ends in one of the extensions.
std::vector<std::string> FilesEndingIn(const std::filesystem::path& folder, std::initializer_list<std::string> endings) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        for (const std::string& ending : endings)
            if (entry.is_regular_file() && entry.path().string().ends_with(ending))
                found.push_back(entry.path().string());
    return found;
}

}  // namespace

TEST(Cli, MakeTurnsAFolderOfPhotosIntoAPlayableVideo) {
    TempFolder home, work;
    WritePhotos(work, "photos", 3);
    work.Write("photos/notes.txt", "not a photo");
    const std::string out = work / "videos/holiday in the mountains.mp4";
    const CliRun run = Cli(home, "make '" + work / "photos" + "' -o '" + out +
                                  "' --seconds 1 --transition-seconds 1 --transition wipe --effects pan");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find(out + "\n"), std::string::npos) << run.output;
    EXPECT_EQ(VideoKind(out), "h264,320,240");
    EXPECT_FALSE(std::filesystem::exists(home.Path() / "Project_1"));  // its working folder is gone
}

TEST(Cli, ProduceWritesEverySlideshowOfASavedProject) {
    TempFolder home, work;
    const std::string project = SaveTwoSlideshows(work);
    const std::string out = work / "out";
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
    struct Case {
        std::string arguments;
        int status;
        std::string message;
    };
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
        {"make " + photos + " -o x.mp4 --transition sideways", 1, "--transition is one of alpha"},
        {"make " + photos + " -o x.mp4 --set 'Video Size=7x7'", 1, "does not offer Video Size \"7x7\""},
        {"make /no/such/folder -o x.mp4", 1, "no such photo or folder: /no/such/folder"},
        {"produce '" + work / "missing.prg" + "'", 1, "cannot read the project"},
        {"profiles --help", 0, "usage: vistamo-cli profiles"},
    };
    for (const Case& c : cases) {
        const CliRun run = Cli(home, c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.arguments << "\n" << run.output;
    }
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
    ASSERT_GT(group.ProfileCount(), 10);
    for (int k = 0; k < group.ProfileCount(); ++k) {
        const COutputProfile& profile = *group.ProfileAt(k);
        EXPECT_NE(run.output.find(std::to_string(k + 1) + ". " + profile.desc_l + "  [" + profile.desc_s + ", ." +
                                  profile.ext + "]\n"),
                  std::string::npos)
            << profile.desc_l << "\n" << run.output;
    }
    EXPECT_NE(run.output.find("Video Size        320x240"), std::string::npos) << run.output;
}

TEST(Cli, MakeSavesAProjectThatReopensAsTheSameSlideshowAndProducesTheSameVideo) {
    TempFolder home, work, scratch;
    WritePhotos(work, "photos", 3);
    const std::string made = work / "videos/trip.mp4";
    const std::string saved = work / "projects/trip.prg";  // ".prg" comes added
    const CliRun run = Cli(home, "make '" + work / "photos" + "' -o '" + made +
                                  "' --seconds 2 --transition-seconds 1 --transition wipe --effects none"
                                  " --save-project '" + work / "projects/trip" + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find(saved + "\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(made + "\n"), std::string::npos) << run.output;

    const auto project = Reopened(scratch, saved);
    ASSERT_EQ(project->SlideshowCount(), 1);
    const CSlideshow& slideshow = project->Slideshow(0);
    EXPECT_EQ(slideshow.name, "trip");
    EXPECT_EQ(PictureFiles(slideshow), (std::vector<std::string>{work / "photos/photo0.jpg", work / "photos/photo1.jpg",
                                                                 work / "photos/photo2.jpg"}));
    const std::string wipe = "2+1 " + std::to_string(TRANSITION_WIPE);
    EXPECT_EQ(PictureTimings(slideshow), (std::vector<std::string>{wipe, wipe, wipe}));
    EXPECT_EQ(project->setting.outputPath, work / "videos");
    // The project keeps the working folder it was made in, which therefore stays.
    EXPECT_EQ(project->paths.workingPath, home / "Project_1");
    EXPECT_TRUE(std::filesystem::is_directory(project->setting.tempPath)) << project->setting.tempPath;

    const std::string again = work / "again";
    const CliRun produce = Cli(home, "produce '" + saved + "' --output '" + again + "'");
    ASSERT_EQ(produce.status, 0) << produce.output;
    const auto first = ProbeStream(made, "v:0");
    const auto second = ProbeStream(again + "/trip.mp4", "v:0");
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(VideoKind(again + "/trip.mp4"), VideoKind(made));
    EXPECT_EQ(second.at("nb_read_frames"), first.at("nb_read_frames"));
}

TEST(Cli, MakeWithoutVideoOnlySavesTheProjectNamedAsTheDesktopApplicationNamesIt) {
    struct Case {
        std::string given;
        std::string file;       // the project file written, ".prg" added unless the extension is exactly "prg"
        std::string slideshow;  // named after the file
    };
    const Case cases[] = {
        {"show", "show.prg", "show"},
        {"show.prg", "show.prg", "show"},
        {"show.PRG", "show.PRG.prg", "show.PRG"},
        {"nested/my show.txt", "nested/my show.txt.prg", "my show.txt"},
    };
    for (const Case& c : cases) {
        TempFolder home, work, scratch;
        WritePhotos(work, "photos", 2);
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
        for (const TempFolder* folder : {&home, &work})
            EXPECT_EQ(FilesEndingIn(folder->Path(), {".mp4", ".avi", ".mpg", ".mp2", ".webm"}),
                      std::vector<std::string>{})
                << c.given;
    }
}
