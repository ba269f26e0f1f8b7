// The slideshow preview as the music page plays it: 12 photos of 12 megapixels in the 224 x 168
// preview at 25 frames/s (PAL), through the preview player and its thread. Prints the frame-interval
// jitter (|interval - 40 ms|) after the first picture and the preview thread's CPU time per second
// of preview, without the frames that start a picture.
//   preview_bench [PHOTO.jpg ...]     (12 generated photos when none are given)
#include <QColor>
#include <QImage>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "BenchShow.h"
#include "gfx/CBitmap.h"
#include "model/ImageEffect.h"
#include "model/TransitionType.h"
#include "platform/AutoResetEvent.h"
#include "render/CFrameSink.h"
#include "render/CPreviewPlayer.h"

namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr int kPictures = 12;
constexpr int kFps = 25;
constexpr double kInterval = 40.0;
constexpr int kTransitionSeconds = 1;
constexpr int kDisplaySeconds = 2;

double ThreadCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// A photo-like picture: soft colour fields with sensor-like noise, so that it decodes as slowly as
// a real photo of its size.
void WritePhoto(const std::string& path, int width, int height, int hue, std::mt19937& random) {
    QImage image(width, height, QImage::Format_RGB32);
    std::uniform_int_distribution<int> noise(-12, 12);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const QColor base = QColor::fromHsv((hue + 90 * x / width) % 360, 60 + 150 * y / height, 200);
            const int n = noise(random);
            row[x] = qRgb(std::clamp(base.red() + n, 0, 255), std::clamp(base.green() + n, 0, 255),
                          std::clamp(base.blue() + n, 0, 255));
        }
    }
    image.save(QString::fromStdString(path), "JPG", 90);
}

// The preview window: copies each frame as the preview area's hand-over does, and notes when it
// came and how much CPU the preview thread had used by then.
class TimingWindow : public CFrameSink {
public:
    void PaintFrame(const CBitmap& canvas) override {
        QImage frame = canvas.Image().copy();
        const std::lock_guard lock(mutex);
        times.push_back(Clock::now());
        cpu.push_back(ThreadCpuMilliseconds());
        last = std::move(frame);
    }

    std::mutex mutex;
    std::vector<Clock::time_point> times;
    std::vector<double> cpu;
    QImage last;
};

// The generated photos' folder, removed with it.
struct PhotoFolder {
    PhotoFolder() { std::filesystem::create_directories(path); }
    ~PhotoFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("vistamo-preview-bench-" + std::to_string(std::random_device{}()));
};

// The value below which `share` of the values lie.
double Quantile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[std::size_t(share * double(values.size() - 1))];
}

}  // namespace

int main(int argc, char** argv) {
    BenchShow show;
    PhotoFolder photos;
    std::mt19937 random(7);
    const int types[] = {TRANSITION_ALPHA, TRANSITION_WIPE,  TRANSITION_CIRCLE, TRANSITION_FLY,
                         TRANSITION_DOOR,  TRANSITION_CLOCK, TRANSITION_SPIN,   TRANSITION_BLIND,
                         TRANSITION_ZOOM,  TRANSITION_SWEEP, TRANSITION_TWIST,  TRANSITION_CUBE_FLY};
    const int effects[] = {EFFECT_PAN_LEFT_TO_RIGHT, EFFECT_ZOOM_CENTER_IN, EFFECT_PAN_UP_TO_DOWN,
                           EFFECT_ZOOM_RIGHTDOWN_OUT, EFFECT_ZOOM_IN_ROTATE, EFFECT_PAN_RIGHTUP_TO_LEFTDOWN};
    std::printf("pictures (12 megapixels, every fourth portrait):");
    for (int i = 0; i < kPictures; ++i) {
        std::string path = i + 1 < argc ? argv[i + 1] : "";
        if (path.empty()) {
            path = (photos.path / ("photo" + std::to_string(i) + ".jpg")).string();
            const bool portrait = i % 4 == 3;
            WritePhoto(path, portrait ? 3000 : 4000, portrait ? 4000 : 3000, 37 * i, random);
        }
        show.Add(path, types[i], 0, 1, kTransitionSeconds, kDisplaySeconds, effects[i % 6]);
        std::printf(" %s", std::filesystem::path(path).filename().c_str());
    }
    std::printf("\n");

    auto window = std::make_shared<TimingWindow>();
    AutoResetEvent ended;
    CPreviewPlayer player;
    CShowPreviewJob job;
    job.tvSystem = TV_PAL;
    job.slideshow = &show.Slideshow();
    job.window = window;
    job.mainWindow = [&] { ended.Set(); };
    player.StartShowPreview(job);
    ended.Wait();
    player.StopPreview();

    // Frames 0 to 24 fade in the first picture; every segment then starts with the frame that
    // loads its picture; the last paint is the unpaced still picture.
    const std::vector<Clock::time_point>& times = window->times;
    const std::vector<double>& cpu = window->cpu;
    std::vector<bool> loads(times.size(), false);
    loads[0] = true;
    for (int i = 1, first = kFps; i < kPictures; ++i) {
        loads[std::size_t(first)] = true;
        first += (kTransitionSeconds + kDisplaySeconds) * kFps;
    }
    const std::size_t paced = times.size() - 1;
    std::vector<double> jitter;
    double worstOnLoads = 0.0;
    double busy = 0.0, busyAll = 0.0, loadCpu = 0.0;
    int busyFrames = 0;
    for (std::size_t k = std::size_t(kFps); k < paced; ++k) {
        const double interval = Milliseconds(times[k] - times[k - 1]).count();
        jitter.push_back(std::abs(interval - kInterval));
        busyAll += cpu[k] - cpu[k - 1];
        if (!loads[k]) {
            busy += cpu[k] - cpu[k - 1];
            ++busyFrames;
        } else {
            worstOnLoads = std::max(worstOnLoads, jitter.back());
            loadCpu = std::max(loadCpu, cpu[k] - cpu[k - 1]);
        }
    }
    const double seconds = Milliseconds(times[paced - 1] - times[kFps - 1]).count() / 1000.0;
    std::printf("frames painted: %zu (expected %d)\n", times.size(),
                kFps + (kPictures - 1) * (kTransitionSeconds + kDisplaySeconds) * kFps + 1);
    const auto over = std::count_if(jitter.begin(), jitter.end(), [](double j) { return j > 15.0; });
    std::printf("jitter after the first picture: median %.2f ms, 99th percentile %.2f ms, worst %.2f ms "
                "(%td of %zu intervals over 15 ms)\n",
                Quantile(jitter, 0.5), Quantile(jitter, 0.99), Quantile(jitter, 1.0), over, jitter.size());
    std::printf("  on the %d frames that start a picture: worst %.2f ms\n", kPictures - 1, worstOnLoads);
    std::printf("a frame that starts a picture: up to %.1f ms of the preview thread's CPU (the picture is "
                "decoded ahead on a helper thread)\n", loadCpu);
    std::printf("preview thread CPU: %.1f %% of one core without the frames that start a picture (%.2f ms per "
                "frame), %.1f %% with them\n",
                100.0 * busy / (busyFrames * kInterval), busy / busyFrames, 100.0 * busyAll / (seconds * 1000.0));
    return 0;
}
