// The image line with a slideshow of 2,000 pictures whose thumbnails are already in memory:
// SetSlideshow with its repaint, painting the whole strip, and each step of a mouse selection
// dragged across 200 cells (the selection follows the cursor and the strip repaints). Reports the
// median, the 90th percentile and the maximum; on a busy machine the maximum is mostly the scheduler.
//   imageline_bench   (offscreen platform)
#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "model/CProject.h"
#include "model/ProjectStartup.h"
#include "ui/imageline/CImageLine.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPictures = 2000;
constexpr int kDragCells = 200;

// Pictures as the editor's loader leaves them: settings copied, an 80 × 60 thumbnail made.
void FillSlideshow(CProject& project) {
    project.AddSlideshow("Bench");
    CSlideshow& slideshow = project.Slideshow(0);
    for (int i = 0; i < kPictures; ++i) {
        auto picture = std::make_unique<CPictureItem>();
        picture->fileName = "photo" + std::to_string(i) + ".jpg";
        picture->renderFile = picture->originalFile = "/nowhere/" + picture->fileName;
        picture->setting.CopyFrom(project.setting);
        picture->thumbnail = QImage(80, 60, QImage::Format_RGB32);
        picture->thumbnail.fill(QColor::fromHsv(i * 37 % 360, 160, 200));
        slideshow.pictures.push_back(std::move(picture));
    }
    slideshow.ComputeLength();
}

struct Timing {
    double medianMs = 0, p90Ms = 0, maxMs = 0;
};

Timing Measure(int runs, const std::function<void()>& work) {
    std::vector<double> ms;
    QElapsedTimer clock;
    for (int i = 0; i < runs; ++i) {
        clock.start();
        work();
        ms.push_back(clock.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms[ms.size() * 9 / 10], ms.back()};
}

void Report(const char* what, const Timing& t, double targetMs) {
    std::printf("%-44s median %6.3f ms  90%% %6.3f ms  max %6.3f ms  (target < %g ms)\n", what, t.medianMs, t.p90Ms,
                t.maxMs, targetMs);
    std::fflush(stdout);
}

void SendMouse(CImageLine& line, QEvent::Type type, QPoint point, Qt::MouseButtons held) {
    QMouseEvent event(type, point, line.mapToGlobal(point), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      held, Qt::NoModifier);
    QApplication::sendEvent(&line, &event);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const fs::path work = fs::temp_directory_path() / "vistamo-imageline-bench";
    fs::create_directories(work / "home");
    setenv("VISTAMO_HOME", (work / "home").c_str(), 1);
    QApplication app(argc, argv);
    CProject project{(work / "data").string()};
    InitProject(project, (work / "home").string(), (work / "data").string());
    FillSlideshow(project);
    CSlideshow& slideshow = project.Slideshow(0);

    for (const int width : {900, 1920}) {
        CImageLine line(project);
        line.resize(width, 120);
        line.show();
        QCoreApplication::processEvents();
        std::printf("strip %d px wide, %d cells shown, %d pictures\n", width, width / 138 + 1, kPictures);
        Report("SetSlideshow and its repaint", Measure(50, [&] {
                   line.SetSlideshow(&slideshow);
                   line.repaint();
               }),
               50);
        line.ScrollBar()->setValue(900 * 138);
        Report("paint the whole strip", Measure(300, [&] { line.repaint(); }), 4);

        // A selection from cell 1000 on, the cursor moving one cell a step and the strip
        // scrolling along, each step painted.
        line.ScrollBar()->setValue(1000 * 138);
        const int y = 40;
        SendMouse(line, QEvent::MouseButtonPress, QPoint(100, y), Qt::LeftButton);
        int step = 0;
        const Timing drag = Measure(kDragCells, [&] {
            ++step;
            const int slot = std::min(step, 3);
            line.ScrollBar()->setValue((1000 + step - slot) * 138);
            SendMouse(line, QEvent::MouseMove, QPoint(slot * 138 + 100, y), Qt::LeftButton);
            line.repaint();
        });
        SendMouse(line, QEvent::MouseButtonRelease, QPoint(3 * 138 + 100, y), Qt::NoButton);
        if (line.SelectedIndexes().size() != std::size_t(kDragCells + 1))
            std::fprintf(stderr, "selection has %zu cells, not %d\n", line.SelectedIndexes().size(), kDragCells + 1);
        Report("selection drag, one cell a step (200 steps)", drag, 16);
    }
    return 0;
}
