/*
 * Builds throwaway slideshows for the render benchmarks and tools. The constructor makes a
 * temporary folder with a random number in its name, then a slideshow stored there and a render
 * job built on it before any picture exists. The destructor removes the folder and everything in
 * it. Add either takes a given picture file or first writes a generated pattern JPEG into that
 * folder. It then sets the picture's transition, parameters and timing before appending it.
 */
#include "BenchShow.h"

#include <QColor>

#include <random>

#include "model/CTransitionSetting.h"

QImage PatternPicture(int width, int height, int hue) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        // Format_RGB32 stores one QRgb per pixel, so each scan line can be written as a QRgb
        // array.
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const bool grid = x % 100 < 3 || y % 100 < 3;
            // Hue sweeps 120 degrees across the width from the given start, wrapping at 360.
            // Saturation rises from 80 at the top, e.g. y = height / 2 gives 80 + 87 = 167.
            const QColor colour = QColor::fromHsv((hue + 120 * x / width) % 360, 80 + 175 * y / height, 230);
            row[x] = grid ? qRgb(255, 255, 255) : colour.rgb();
        }
    }
    return image;
}

BenchShow::BenchShow() {
    std::random_device random;
    folder = std::filesystem::temp_directory_path() / ("vistamo-render-" + std::to_string(random()));
    std::filesystem::create_directories(folder);
    show = std::make_unique<CSlideshow>("bench", "", folder.string());
    job = std::make_unique<CSlideshowRenderJob>(*show);
}

BenchShow::~BenchShow() {
    std::error_code ignored;
    // The error_code overload reports a failed removal instead of throwing out of the destructor.
    std::filesystem::remove_all(folder, ignored);
}

void BenchShow::Add(const std::string& path, int transitionType, int param0, int param1, int transitionSeconds,
                    int displaySeconds, int effectId, int generatedWidth, int generatedHeight) {
    std::string file = path;
    if (file.empty()) {
        // Naming by the current picture count gives each generated file a new name (picture0.jpg,
        // picture1.jpg, …), and the hue steps 70 degrees per picture.
        file = (folder / ("picture" + std::to_string(show->PictureCount()) + ".jpg")).string();
        PatternPicture(generatedWidth, generatedHeight, 70 * show->PictureCount())
            .save(QString::fromStdString(file), "JPG", 90);
    }
    auto picture = CPictureItem::FromFile(file);
    // A file that cannot be read is dropped without a message; callers compare PictureCount with
    // what they added.
    if (!picture)
        return;
    CEffectSetting& effect = picture->setting.effect;
    effect.transition = TransitionTypeOf(transitionType).make(false);
    // Parameters are set only as far as the transition has them, so extra values are ignored.
    if (effect.transition->ParamCount() > 0)
        effect.transition->SetParam(0, param0);
    if (effect.transition->ParamCount() > 1)
        effect.transition->SetParam(1, param1);
    effect.transitionSeconds = transitionSeconds;
    effect.displaySeconds = displaySeconds;
    effect.effectId = effectId;
    show->pictures.push_back(std::move(picture));
}
