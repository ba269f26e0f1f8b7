/*
 * Defines the sample scenes and the table that lists them. Each scene builds a SceneKit on the
 * given canvas and seed, calls its helpers back to front (sky, sun, clouds or stars, land, trees
 * or flowers, then any reflection) and ends with Finish, which adds grain and ends painting.
 * Because the helpers work in fractions of the canvas, drawing follows the size the table gives,
 * landscape 1600×1200 or portrait 1200×1600. Random draws happen in a fixed order, so one seed
 * always repeats one picture.
 */
#include "Scenes.h"

#include "SceneKit.h"

namespace {

void SunsetSea(QImage& canvas, unsigned seed) {
    SceneKit kit(canvas, seed);
    // The sky gradient ends at 0.62, the reflection horizon, and the ridge baseline 0.57 sits just
    // above it, so sky, sun and ridge are all mirrored into the sea.
    kit.Sky({QColor(38, 30, 84), QColor(160, 64, 110), QColor(244, 128, 72), QColor(252, 204, 120)}, 0.62);
    kit.Sun(0.62, 0.55, 0.045, QColor(255, 236, 190), QColor(255, 170, 90, 150));
    kit.Clouds(6, 0.12, 0.4, QColor(255, 160, 140, 70));
    kit.Ridge(0.57, 0.05, QColor(70, 40, 70), QColor(40, 24, 48));
    kit.Reflect(0.62, QColor(30, 20, 60), 0.35);
    kit.Finish(4);
}

void MountainLake(QImage& canvas, unsigned seed) {
    SceneKit kit(canvas, seed);
    kit.Sky({QColor(70, 130, 205), QColor(150, 195, 235), QColor(220, 235, 245)}, 0.6);
    kit.Clouds(7, 0.05, 0.3, QColor(255, 255, 255, 90));
    // The far ridge, paler at its top, is drawn first so the nearer, lower ridge covers its foot.
    kit.Ridge(0.38, 0.16, QColor(235, 240, 250), QColor(110, 120, 150));
    kit.Ridge(0.5, 0.08, QColor(90, 110, 120), QColor(50, 70, 70));
    for (int i = 0; i < 40; ++i)
        kit.Pine(kit.Random(0, kit.Width()), kit.Height() * 0.6, kit.Height() * kit.Random(0.06, 0.12),
                 QColor(24, 60, 40));
    // The pines stand on the 0.6 line, the horizon, so they are mirrored along with the ridges;
    // the reflection replaces everything already painted below that line.
    kit.Reflect(0.6, QColor(20, 60, 80), 0.3);
    kit.Finish(3);
}

void Meadow(QImage& canvas, unsigned seed) {
    SceneKit kit(canvas, seed);
    kit.Sky({QColor(90, 160, 230), QColor(190, 220, 245)}, 0.55);
    kit.Sun(0.15, 0.15, 0.03, QColor(255, 255, 235), QColor(255, 250, 200, 120));
    kit.Clouds(9, 0.08, 0.35, QColor(255, 255, 255, 110));
    // Far hills come before the tree and the nearer hills after it, with flowers starting at 0.66
    // inside the near hills.
    kit.Hills(0.5, 0.04, 1.2, QColor(120, 170, 90), QColor(70, 120, 60));
    kit.Tree(kit.Width() * 0.72, kit.Height() * 0.6, kit.Height() * 0.3, QColor(80, 55, 35), QColor(60, 120, 50));
    kit.Hills(0.65, 0.03, 0.8, QColor(130, 190, 80), QColor(60, 130, 40));
    kit.Flowers(900, 0.66, {QColor(250, 220, 60), QColor(240, 240, 240), QColor(220, 70, 90), QColor(170, 110, 220)});
    kit.Finish(3);
}

void NightCity(QImage& canvas, unsigned seed) {
    SceneKit kit(canvas, seed);
    kit.Sky({QColor(8, 12, 40), QColor(30, 40, 90), QColor(90, 70, 120)}, 0.75);
    kit.Stars(400, 0.55);
    kit.Sun(0.8, 0.18, 0.03, QColor(245, 245, 230), QColor(200, 210, 255, 60));
    QPainter& p = kit.Painter();
    const int w = kit.Width(), h = kit.Height();
    // Buildings are laid left to right until x passes the width, each 4–9% of the width with gaps
    // of 0–1%, tops 35–62% down and bodies reaching 0.72, the reflection horizon.
    for (double x = 0; x < w;) {
        const double bw = w * kit.Random(0.04, 0.09), top = h * kit.Random(0.35, 0.62);
        p.setBrush(QColor(18, 20, 36));
        p.drawRect(QRectF(x, top, bw, h * 0.72 - top));
        // Windows sit on a grid, rows every 2% of the height from 8 px under the roof down to 0.7
        // and columns every 0.8% of the width inside 5 and 6 px margins, each lit with probability
        // 0.35.
        for (double wy = top + 8; wy < h * 0.7; wy += h * 0.02)
            for (double wx = x + 5; wx < x + bw - 6; wx += w * 0.008)
                if (kit.Random(0, 1) < 0.35) {
                    p.setBrush(QColor(255, 210, 120, int(kit.Random(120, 240))));
                    p.drawRect(QRectF(wx, wy, w * 0.004, h * 0.008));
                }
        x += bw + w * kit.Random(0.0, 0.01);
    }
    kit.Reflect(0.72, QColor(10, 10, 40), 0.45);
    kit.Finish(5);
}

void Dunes(QImage& canvas, unsigned seed) {
    SceneKit kit(canvas, seed);
    kit.Sky({QColor(110, 170, 220), QColor(230, 210, 180)}, 0.5);
    kit.Sun(0.3, 0.2, 0.035, QColor(255, 250, 230), QColor(255, 230, 170, 110));
    // Three dune layers are drawn far to near, each lower and wider in its waves, so later layers
    // cover the foot of earlier ones.
    kit.Hills(0.48, 0.05, 0.7, QColor(225, 170, 110), QColor(190, 120, 70));
    kit.Hills(0.62, 0.06, 0.9, QColor(235, 185, 120), QColor(175, 110, 60));
    kit.Hills(0.8, 0.05, 1.3, QColor(240, 195, 135), QColor(190, 125, 70));
    kit.Finish(4);
}

void ForestPortrait(QImage& canvas, unsigned seed) {
    SceneKit kit(canvas, seed);
    // With no bottom given, the sky gradient spans the whole height.
    kit.Sky({QColor(200, 225, 200), QColor(120, 170, 110), QColor(40, 80, 40)});
    kit.Sun(0.5, 0.12, 0.05, QColor(255, 255, 230), QColor(255, 250, 200, 140));
    // Three rows of 14 pines, based at 0.55, 0.70 and 0.85, each row 30% taller and darker green;
    // later rows cover earlier ones, giving depth.
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < 14; ++i)
            kit.Pine(kit.Random(0, kit.Width()), kit.Height() * (0.55 + row * 0.15),
                     kit.Height() * kit.Random(0.25, 0.4) * (1 + row * 0.3), QColor(20 + row * 5, 70 - row * 15, 35));
    kit.Flowers(400, 0.8, {QColor(240, 240, 200), QColor(250, 210, 80)});
    kit.Finish(4);
}

void BeachPortrait(QImage& canvas, unsigned seed) {
    SceneKit kit(canvas, seed);
    kit.Sky({QColor(40, 130, 210), QColor(140, 210, 240)}, 0.45);
    kit.Clouds(5, 0.05, 0.3, QColor(255, 255, 255, 120));
    QPainter& p = kit.Painter();
    const int w = kit.Width(), h = kit.Height();
    // The sea is a plain gradient band from 0.45 to 0.70 painted directly; the sand hills at 0.68
    // overlap its lower edge.
    QLinearGradient sea(0, h * 0.45, 0, h * 0.7);
    sea.setColorAt(0, QColor(20, 110, 170));
    sea.setColorAt(1, QColor(60, 200, 200));
    p.fillRect(QRectF(0, h * 0.45, w, h * 0.25), sea);
    kit.Hills(0.68, 0.01, 1.5, QColor(240, 225, 180), QColor(215, 190, 140));
    p.setBrush(QColor(255, 255, 255, 160));
    // Thin translucent white ellipses, 2.5 px tall, streak the water between 0.5 and 0.66.
    for (int i = 0; i < 30; ++i)
        p.drawEllipse(QPointF(kit.Random(0, w), h * kit.Random(0.5, 0.66)), w * kit.Random(0.02, 0.06), 2.5);
    kit.Finish(3);
}

void AutumnHills(QImage& canvas, unsigned seed) {
    SceneKit kit(canvas, seed);
    kit.Sky({QColor(120, 160, 210), QColor(240, 215, 175)}, 0.55);
    kit.Clouds(6, 0.05, 0.3, QColor(255, 245, 235, 100));
    kit.Hills(0.45, 0.05, 1.0, QColor(150, 130, 110), QColor(120, 100, 80));
    kit.Hills(0.6, 0.04, 1.4, QColor(170, 140, 60), QColor(120, 90, 40));
    const QColor crowns[] = {QColor(215, 110, 30), QColor(190, 60, 30), QColor(230, 170, 40), QColor(150, 120, 40)};
    // Bases fall anywhere from 0.62 to 0.95 in random order, so a farther tree can cover a nearer
    // one; crowns cycle through the four colours by index.
    for (int i = 0; i < 24; ++i)
        kit.Tree(kit.Random(0, kit.Width()), kit.Height() * kit.Random(0.62, 0.95), kit.Height() * kit.Random(0.12, 0.28),
                 QColor(70, 45, 30), crowns[i % 4]);
    kit.Finish(4);
}

// Order matters: make_pictures names file i as i+1 with two digits (sunset_sea becomes
// 01_sunset_sea.jpg) and also uses the first two as previews.
const Scene kScenes[] = {
    {"sunset_sea", {1600, 1200}, SunsetSea},      {"mountain_lake", {1600, 1200}, MountainLake},
    {"meadow", {1600, 1200}, Meadow},             {"night_city", {1600, 1200}, NightCity},
    {"dunes", {1600, 1200}, Dunes},               {"forest", {1200, 1600}, ForestPortrait},
    {"beach", {1200, 1600}, BeachPortrait},       {"autumn_hills", {1600, 1200}, AutumnHills},
};

}  // namespace

const Scene* Scenes(int& count) {
    // The table has static storage, so the returned pointer stays valid; count becomes its length,
    // 8.
    count = int(std::size(kScenes));
    return kScenes;
}
