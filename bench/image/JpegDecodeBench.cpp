// Decoding a generated 12-megapixel JPEG at full size, at the scale that covers 1344 × 756 and at the
// scale of an 80 × 60 thumbnail: our loader, libjpeg-turbo called directly, and `djpeg -scale 1/N`.
// The loader should stay within 10 % of libjpeg-turbo at the same scale. The file carries a 160 × 120
// EXIF thumbnail, as camera files do; the loader's thumbnail request reads that instead.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "image/CFileBytes.h"
#include "image/CJpegCodec.h"
#include "image/CPictureLoader.h"
#include "TestPictures.h"

namespace {

constexpr int WIDTH = 4000, HEIGHT = 3000;

// A 12-megapixel photo-like JPEG with its camera thumbnail, written once.
const std::string& PhotoPath() {
    static const std::string path = [] {
        const auto file = std::filesystem::temp_directory_path() / "vistamo-bench-12mp.jpg";
        const CPixelBuffer picture = TestPictures::PhotoLike(WIDTH, HEIGHT);
        const std::vector<std::uint8_t> bytes =
            TestPictures::JpegWithExif(picture, 1, TestPictures::CameraThumbnail(picture));
        std::string error;
        if (!CFileBytes::Write(file.string(), bytes, error))
            std::abort();
        return file.string();
    }();
    return path;
}

struct Request {
    int coverWidth, coverHeight;
    bool thumbnail;
};

const Request REQUESTS[] = {{0, 0, false}, {1344, 756, false}, {80, 60, false}, {80, 60, true}};

void Loader(benchmark::State& state) {
    const Request request = REQUESTS[state.range(0)];
    CPictureLoader loader;
    for (auto _ : state) {
        CPixelBuffer out;
        if (!loader.Load(PhotoPath(), {request.coverWidth, request.coverHeight, request.thumbnail}, out))
            state.SkipWithError(loader.LastError().c_str());
        else if (request.thumbnail && !loader.UsedThumbnail())
            state.SkipWithError("the embedded thumbnail was not used");
        benchmark::DoNotOptimize(out.Row(0));
    }
    state.SetLabel(request.thumbnail ? "EXIF thumbnail"
                                     : "1/" + std::to_string(CJpegCodec::ChooseScale(WIDTH, HEIGHT, request.coverWidth,
                                                                                    request.coverHeight)));
}

// libjpeg-turbo's own decode at the same scale, as djpeg does it: read the file and decode the rows
// through one row buffer. The loader keeps the whole bitmap, so its memory is part of its cost.
void LibjpegTurbo(benchmark::State& state) {
    const Request request = REQUESTS[state.range(0)];
    const int denominator = CJpegCodec::ChooseScale(WIDTH, HEIGHT, request.coverWidth, request.coverHeight);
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
    const Request request = REQUESTS[state.range(0)];
    const int denominator = CJpegCodec::ChooseScale(WIDTH, HEIGHT, request.coverWidth, request.coverHeight);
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

BENCHMARK(Loader)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(LibjpegTurbo)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(Djpeg)->DenseRange(0, 2)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
