// Decoding a generated 12-megapixel JPEG at full size, at the scale that covers 1344 × 756 and at the
// scale of an 80 × 60 thumbnail: our loader, libjpeg-turbo called directly, and `djpeg -scale 1/N`.
// The loader should stay within 10 % of libjpeg-turbo at the same scale.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "image/CFileBytes.h"
#include "image/CJpegCodec.h"
#include "image/CPictureLoader.h"

namespace {

constexpr int WIDTH = 4000, HEIGHT = 3000;

// A photo-like picture: smooth gradients, some texture and sensor noise.
const std::string& PhotoPath() {
    static const std::string path = [] {
        const auto file = std::filesystem::temp_directory_path() / "vistamo-bench-12mp.jpg";
        CPixelBuffer picture;
        std::string error;
        if (!picture.Allocate(WIDTH, HEIGHT, CPixelBuffer::RGB24, error))
            std::abort();
        std::mt19937 noise(7);
        for (int y = 0; y < HEIGHT; ++y) {
            std::uint8_t* row = picture.Row(y);
            for (int x = 0; x < WIDTH; ++x) {
                const double texture = 30 * std::sin(x * 0.013) * std::cos(y * 0.021);
                const int n = static_cast<int>(noise() % 9) - 4;
                row[x * 3] = static_cast<std::uint8_t>(std::clamp(60 + x * 150 / WIDTH + texture + n, 0.0, 255.0));
                row[x * 3 + 1] = static_cast<std::uint8_t>(std::clamp(90 + y * 120 / HEIGHT - texture + n, 0.0, 255.0));
                row[x * 3 + 2] = static_cast<std::uint8_t>(std::clamp(140 + texture * 1.5 + n, 0.0, 255.0));
            }
        }
        std::vector<std::uint8_t> bytes;
        CEncodeOptions options;
        if (!CJpegCodec().Encode(picture, options, bytes, error) || !CFileBytes::Write(file.string(), bytes, error))
            std::abort();
        return file.string();
    }();
    return path;
}

const std::pair<int, int> REQUESTS[] = {{0, 0}, {1344, 756}, {80, 60}};

void Loader(benchmark::State& state) {
    const auto [coverWidth, coverHeight] = REQUESTS[state.range(0)];
    CPictureLoader loader;
    for (auto _ : state) {
        CPixelBuffer out;
        if (!loader.Load(PhotoPath(), {coverWidth, coverHeight, false}, out))
            state.SkipWithError(loader.LastError().c_str());
        benchmark::DoNotOptimize(out.Row(0));
    }
    state.SetLabel("1/" + std::to_string(CJpegCodec::ChooseScale(WIDTH, HEIGHT, coverWidth, coverHeight)));
}

// libjpeg-turbo's own decode at the same scale, as djpeg does it: read the file and decode the rows
// through one row buffer. The loader keeps the whole bitmap, so its memory is part of its cost.
void LibjpegTurbo(benchmark::State& state) {
    const auto [coverWidth, coverHeight] = REQUESTS[state.range(0)];
    const int denominator = CJpegCodec::ChooseScale(WIDTH, HEIGHT, coverWidth, coverHeight);
    for (auto _ : state) {
        std::vector<std::uint8_t> bytes;
        std::string error;
        CFileBytes::Read(PhotoPath(), bytes, error);
        jpeg_decompress_struct cinfo;
        jpeg_error_mgr errors;
        cinfo.err = jpeg_std_error(&errors);
        jpeg_create_decompress(&cinfo);
        jpeg_mem_src(&cinfo, bytes.data(), bytes.size());
        jpeg_read_header(&cinfo, TRUE);
        cinfo.scale_num = 1;
        cinfo.scale_denom = static_cast<unsigned>(denominator);
        jpeg_start_decompress(&cinfo);
        std::vector<std::uint8_t> pixels(cinfo.output_width * 3);
        while (cinfo.output_scanline < cinfo.output_height) {
            JSAMPROW row = pixels.data();
            jpeg_read_scanlines(&cinfo, &row, 1);
        }
        jpeg_finish_decompress(&cinfo);
        jpeg_destroy_decompress(&cinfo);
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetLabel("1/" + std::to_string(denominator));
}

// The djpeg program, timed from outside (process start and PPM output to /dev/null included).
void Djpeg(benchmark::State& state) {
    const auto [coverWidth, coverHeight] = REQUESTS[state.range(0)];
    const int denominator = CJpegCodec::ChooseScale(WIDTH, HEIGHT, coverWidth, coverHeight);
    const std::string command = "djpeg -scale 1/" + std::to_string(denominator) + " -outfile /dev/null " + PhotoPath();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("djpeg failed");
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.SetLabel("1/" + std::to_string(denominator));
}

}  // namespace

BENCHMARK(Loader)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(LibjpegTurbo)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(Djpeg)->DenseRange(0, 2)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
