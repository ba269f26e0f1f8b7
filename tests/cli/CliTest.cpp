#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "model/CProject.h"
#include "model/CSlideshowEditor.h"
#include "model/ProjectFile.h"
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
