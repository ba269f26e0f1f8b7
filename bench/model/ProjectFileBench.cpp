// Saving and reading a project of 50 slideshows × 200 pictures (small generated PNGs, one music
// file per slideshow, a caption on every tenth picture). Reading checks every picture file, so
// it decodes each one and writes one cover per slideshow; saving writes to a temporary file,
// flushes it to disk and renames it. Both should stay well under a second.
// Opening a project of 1,000 real 12-megapixel JPEG files, with the page cache warm and with the
// files dropped from it before every run (cold): the pictures' headers are all it reads; target
// under 1 s warm.
//   <release build>/bench/model/model_bench
#include <benchmark/benchmark.h>

#include <QColor>
#include <QImage>
#include <QString>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "model/CProject.h"
#include "model/CSlideshowEditor.h"
#include "model/CTextEdit.h"
#include "model/ProjectFile.h"
#include "model/TrackList.h"
#include "model/TransitionFactory.h"
#include "platform/Prompter.h"
#include "xml/CXmlDocument.h"

namespace {

constexpr int kSlideshows = 50;
constexpr int kPictures = 200;

class SilentPrompter final : public Prompter {
public:
    PromptAnswer Ask(const std::string&, const std::string&, PromptButtons, PromptIcon) override {
        return PromptAnswer::Ok;
    }
};

// The folder with the pictures, the project folder and the project file; removed at exit.
const std::filesystem::path& Folder() {
    static const auto* folder = new std::filesystem::path([] {
        std::string pattern = (std::filesystem::temp_directory_path() / "vistamo-project-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        const std::filesystem::path made = pattern;
        std::filesystem::create_directories(made / "Project_1" / "temp");
        for (int i = 0; i < kPictures; ++i) {
            QImage picture(16, 12, QImage::Format_RGB888);
            picture.fill(QColor::fromHsv(i * 359 / kPictures, 200, 200));
            if (!picture.save(QString::fromStdString((made / ("photo" + std::to_string(i) + ".png")).string())))
                std::abort();
        }
        setenv("VISTAMO_DATA", (made / "data").c_str(), 1);  // no audio converter: no measuring
        static SilentPrompter silent;
        Prompter::Install(&silent);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(Folder(), ignored);
        });
        return made;
    }());
    return *folder;
}

std::unique_ptr<CProject> Fresh() {
    const std::filesystem::path& folder = Folder();
    auto project = std::make_unique<CProject>(folder.string());
    project->paths.appPath = folder.string();
    project->paths.referenceFile = (folder / "referenceFile.xml").string();
    project->paths.workingPath = (folder / "Project_1").string();
    project->paths.projectFile = (folder / "project1.prg").string();
    project->paths.defaultMusicFile = (folder / "default.mp3").string();
    project->setting.tempPath = (folder / "Project_1" / "temp").string();
    project->setting.outputPath = (folder / "Project_1" / "Output").string();
    return project;
}

CProject& Large() {
    static auto* project = [] {
        auto made = Fresh();
        for (int s = 0; s < kSlideshows; ++s) {
            made->AddSlideshow("Slideshow_" + std::to_string(s));
            CSlideshow& show = made->Slideshow(s);
            CSlideshowEditor editor(*made, show);
            AttachTrack(*made, show, (Folder() / "music.mp3").string(), made->paths.workingPath);
            for (int i = 0; i < kPictures; ++i) {
                if (editor.AddPicture((Folder() / ("photo" + std::to_string(i) + ".png")).string(), made->setting))
                    std::abort();
                CPictureItem& picture = show.Picture(i);
                picture.setting.effect.transition = CreateTransition(i % kConcreteTransitionCount, true);
                if (i % 10 == 0) {
                    auto caption = std::make_unique<CTextEdit>();
                    caption->text = "Picture " + std::to_string(i);
                    caption->faceName = "DejaVu Sans";
                    picture.edits.push_back(std::move(caption));
                }
            }
        }
        made->modified = 1;
        return made.release();
    }();
    return *project;
}

void ProjectTextOfLargeProject(benchmark::State& state) {
    const CProject& project = Large();
    std::size_t bytes = 0;
    for (auto _ : state)
        bytes = ProjectFileText(project).size();
    state.counters["file_bytes"] = double(bytes);
}

// The document class's share of reading: parsing the saved text.
void ParseLargeProjectText(benchmark::State& state) {
    const std::string text = ProjectFileText(Large());
    for (auto _ : state) {
        CXmlDocument document;
        benchmark::DoNotOptimize(document.Parse(text));
    }
}

void SaveLargeProject(benchmark::State& state) {
    CProject& project = Large();
    for (auto _ : state) {
        project.modified = 1;
        if (!SaveProject(project, false))
            state.SkipWithError("not saved");
    }
}

void LoadLargeProject(benchmark::State& state) {
    CProject& project = Large();
    project.modified = 1;
    if (!SaveProject(project, false))
        state.SkipWithError("not saved");
    for (auto _ : state) {
        auto loaded = Fresh();
        if (!LoadProject(*loaded) || loaded->TotalPictureCount() != kSlideshows * kPictures)
            state.SkipWithError("not read");
    }
}

constexpr int kPhotos = 1000;

// A project of one slideshow of kPhotos files of a 12-megapixel JPEG (4000 × 3000, the smooth
// picture keeps the files small), saved; gives its path.
const std::string& PhotoProject() {
    static const std::string* file = [] {
        const std::filesystem::path folder = Folder() / "photos";
        std::filesystem::create_directories(folder);
        QImage photo(4000, 3000, QImage::Format_RGB888);
        for (int y = 0; y < photo.height(); ++y)
            for (int x = 0; x < photo.width(); ++x)
                photo.setPixelColor(x, y, QColor(x * 255 / 4000, y * 255 / 3000, 128));
        const std::string first = (folder / "photo0000.jpg").string();
        if (!photo.save(QString::fromStdString(first), "JPG", 80))
            std::abort();
        auto project = Fresh();
        project->paths.projectFile = (Folder() / "photos.prg").string();
        project->AddSlideshow("Photos");
        CSlideshowEditor editor(*project, project->Slideshow(0));
        for (int i = 0; i < kPhotos; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "photo%04d.jpg", i);
            if (i > 0)
                std::filesystem::copy_file(first, folder / name);
            if (editor.AddPicture((folder / name).string(), project->setting))
                std::abort();
        }
        project->modified = 1;
        if (!SaveProject(*project, false))
            std::abort();
        return new std::string(project->paths.projectFile);
    }();
    return *file;
}

// Drops the photos from the page cache, so the next read comes from the disk.
void DropPhotosFromCache() {
    for (const auto& entry : std::filesystem::directory_iterator(Folder() / "photos")) {
        const int fd = ::open(entry.path().c_str(), O_RDONLY);
        if (fd < 0)
            continue;
        ::fdatasync(fd);
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        ::close(fd);
    }
}

void OpenProjectOfPhotos(benchmark::State& state) {
    const std::string& file = PhotoProject();
    const bool cold = state.range(0) != 0;
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            DropPhotosFromCache();
            state.ResumeTiming();
        }
        auto loaded = Fresh();
        loaded->paths.projectFile = file;
        if (!LoadProject(*loaded) || loaded->TotalPictureCount() != kPhotos)
            state.SkipWithError("not read");
    }
}

}  // namespace

BENCHMARK(OpenProjectOfPhotos)->Arg(0)->Arg(1)->ArgNames({"cold"})->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ProjectTextOfLargeProject)->Unit(benchmark::kMillisecond);
BENCHMARK(ParseLargeProjectText)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveLargeProject)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadLargeProject)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
