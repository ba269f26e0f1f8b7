// Opens a slideshow of 12-megapixel JPEGs (half with an embedded EXIF thumbnail, half without) in
// the thumbnail list and reports: time until every item shows, time until every real thumbnail is
// in, the longest stall of the window thread meanwhile, and the memory the list took. Runs 500
// pictures with a cold and a warm shared thumbnail cache, then 5,000 pictures.
//   ui_bench [WORKDIR]   (offscreen platform; WORKDIR defaults to a folder in /tmp)
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "image/CFileBytes.h"
#include "image/CJpegCodec.h"
#include "model/CProject.h"
#include "model/ProjectStartup.h"
#include "ui/editor/ThumbnailListCtrl.h"
#include "ui/widgets/Notifications.h"
#include "TestPictures.h"

namespace fs = std::filesystem;

namespace {

constexpr int WIDTH = 4000, HEIGHT = 3000;

// The two source photos; the slideshows hold hard links to them under names of their own.
void MakeSources(const fs::path& folder) {
    if (fs::exists(folder / "exif.jpg") && fs::exists(folder / "plain.jpg"))
        return;
    const CPixelBuffer picture = TestPictures::PhotoLike(WIDTH, HEIGHT);
    std::string error;
    std::vector<std::uint8_t> plain;
    const std::vector<std::uint8_t> withThumbnail =
        TestPictures::JpegWithExif(picture, 1, TestPictures::CameraThumbnail(picture));
    if (!CJpegCodec().Encode(picture, CEncodeOptions{}, plain, error) ||
        !CFileBytes::Write((folder / "plain.jpg").string(), plain, error) ||
        !CFileBytes::Write((folder / "exif.jpg").string(), withThumbnail, error))
        std::abort();
}

std::vector<std::string> Pictures(const fs::path& sources, int count) {
    const fs::path folder = sources / ("set" + std::to_string(count));
    fs::create_directories(folder);
    std::vector<std::string> paths;
    for (int i = 0; i < count; ++i) {
        const fs::path path = folder / ("photo" + std::to_string(i) + ".jpg");
        if (!fs::exists(path))
            fs::create_hard_link(sources / (i % 2 ? "plain.jpg" : "exif.jpg"), path);
        paths.push_back(path.string());
    }
    return paths;
}

long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return 0;
}

// User and system time of every thread of the process: what the work costs whatever else runs.
double CpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

struct Figures {
    double itemsShownMs = 0, allThumbnailsMs = 0, longestStallMs = 0, cpuMs = 0;
    long memoryKilobytes = 0;
};

// `waitFor`: how long to let the loader run before stopping it (0: until it ends).
Figures Open(CProject& project, const std::vector<std::string>& paths, int waitForMs = 0) {
    project.RemoveAllSlideshows();
    project.AddSlideshow("Bench");
    CSlideshow& slideshow = project.Slideshow(0);
    for (const std::string& path : paths) {
        auto picture = CPictureItem::FromFile(path);
        picture->setting.CopyFrom(project.setting);
        slideshow.pictures.push_back(std::move(picture));
    }
    Notifications notifications;
    const long before = ResidentKilobytes();
    ThumbnailListCtrl list(project, notifications);
    list.resize(852, 430);
    list.show();
    QCoreApplication::processEvents();

    Figures figures;
    QElapsedTimer clock, sinceTick;
    QTimer ticker;
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        figures.longestStallMs = std::max(figures.longestStallMs, sinceTick.nsecsElapsed() / 1e6);
        sinceTick.restart();
    });
    const double cpuBefore = CpuMs();
    clock.start();
    list.LoadSlideshow(slideshow);
    sinceTick.start();
    ticker.start();
    // Shown: the last item has its place in the laid-out grid and the list has painted.
    while (list.count() > 0 && !list.visualItemRect(list.item(list.count() - 1)).isValid())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    list.repaint();
    figures.itemsShownMs = clock.nsecsElapsed() / 1e6;
    while (!list.LoaderIdle() && (waitForMs == 0 || clock.elapsed() < waitForMs))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    if (!list.LoaderIdle())
        list.StopLoading();
    QCoreApplication::processEvents();
    figures.allThumbnailsMs = clock.nsecsElapsed() / 1e6;
    figures.cpuMs = CpuMs() - cpuBefore;
    ticker.stop();
    figures.memoryKilobytes = ResidentKilobytes() - before;
    return figures;
}

void Report(const char* what, const Figures& f) {
    std::printf("%-32s items shown %6.1f ms  thumbnails %8.1f ms (cpu %8.1f ms)  longest stall %5.1f ms  "
                "memory %+6.1f MB\n",
                what, f.itemsShownMs, f.allThumbnailsMs, f.cpuMs, f.longestStallMs, f.memoryKilobytes / 1024.0);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const fs::path work = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "vistamo-ui-bench";
    fs::create_directories(work / "home");
    fs::remove_all(work / "cache");
    setenv("VISTAMO_HOME", (work / "home").c_str(), 1);
    setenv("XDG_CACHE_HOME", (work / "cache").c_str(), 1);
    QApplication app(argc, argv);
    MakeSources(work);

    CProject project{(work / "data").string()};
    InitProject(project, (work / "home").string(), (work / "data").string());
    const std::vector<std::string> five = Pictures(work, 500);
    Report("500 pictures, cold cache", Open(project, five));
    Report("500 pictures, warm cache", Open(project, five));
    const std::vector<std::string> many = Pictures(work, 5000);
    Report("5000 pictures, first 10 s", Open(project, many, 10000));
    Report("5000 pictures again, first 10 s", Open(project, many, 10000));
    return 0;
}
