/*
 * Paints landscape pieces onto one canvas through a single QPainter that lives as long as the kit,
 * with positions given as fractions of the canvas width and height. Every random value comes from
 * one seeded Mersenne Twister, so the same seed and the same order of calls repeat a picture
 * exactly. Each helper paints over what is already there, so scenes call them back to front.
 * Reflect reads back pixels painted earlier, and Finish ends the painter before writing pixels
 * directly, so Finish must be the last call.
 */
#include "SceneKit.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

// Width and height are read once here, so the canvas must keep its size while the kit lives;
// antialiasing with no pen makes every shape a soft-edged fill without outline.
SceneKit::SceneKit(QImage& canvas, unsigned seed)
    : image(canvas), painter(&canvas), generator(seed), width(canvas.width()), height(canvas.height()) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
}

// Each call draws from the shared generator, so adding or removing one call shifts every later
// random value of the scene.
double SceneKit::Random(double from, double to) { return std::uniform_real_distribution<double>(from, to)(generator); }

void SceneKit::Sky(const std::vector<QColor>& colours, double bottom) {
    // The gradient ends at height * bottom and pads with the last colour below that; stops sit at
    // i/(n-1), so four colours land at 0, 1/3, 2/3 and 1.
    QLinearGradient gradient(0, 0, 0, height * bottom);
    for (std::size_t i = 0; i < colours.size(); ++i)
        gradient.setColorAt(double(i) / double(colours.size() - 1), colours[i]);
    painter.fillRect(QRectF(0, 0, width, height), gradient);
}

// The radius is a fraction of the width on both axes, so the sun stays round on portrait canvases;
// with radius 0.045 on a 1600 px canvas the core is 72 px and the glow, fading to transparent, 288
// px.
void SceneKit::Sun(double x, double y, double radius, QColor core, QColor glow) {
    QRadialGradient halo(x * width, y * height, radius * width * 4);
    QColor clear = glow;
    clear.setAlpha(0);
    halo.setColorAt(0, glow);
    halo.setColorAt(1, clear);
    painter.setBrush(halo);
    painter.drawEllipse(QPointF(x * width, y * height), radius * width * 4, radius * width * 4);
    painter.setBrush(core);
    painter.drawEllipse(QPointF(x * width, y * height), radius * width, radius * width);
}

// Each cloud gets a centre anywhere across the width, a height between top and bottom, and a size
// of 4–10% of the width; its nine puffs scatter up to 1.6 sizes sideways and 0.3 up or down, each
// fading to transparent at its edge.
void SceneKit::Clouds(int count, double top, double bottom, QColor colour) {
    for (int c = 0; c < count; ++c) {
        const double cx = Random(0, width), cy = Random(top, bottom) * height, size = Random(0.04, 0.1) * width;
        for (int puff = 0; puff < 9; ++puff) {
            const QPointF centre(cx + Random(-1.6, 1.6) * size, cy + Random(-0.3, 0.3) * size);
            const double r = size * Random(0.5, 1.0);
            QRadialGradient gradient(centre, r);
            QColor edge = colour;
            edge.setAlpha(0);
            gradient.setColorAt(0, colour);
            gradient.setColorAt(1, edge);
            painter.setBrush(gradient);
            painter.drawEllipse(centre, r * 1.6, r);
        }
    }
}

void SceneKit::Stars(int count, double bottom) {
    for (int s = 0; s < count; ++s) {
        // Alpha is drawn from [60, 255) and truncated; the radius of 0.4–1.6 px at 1600 px width
        // scales with the canvas.
        painter.setBrush(QColor(255, 255, 240, int(Random(60, 255))));
        const double r = Random(0.4, 1.6) * width / 1600.0;
        painter.drawEllipse(QPointF(Random(0, width), Random(0, bottom) * height), r, r);
    }
}

std::vector<double> SceneKit::Ridge(double baseline, double roughness, QColor top, QColor bottom) {
    // 257 points is 256 + 1, so halving the step from 256 down to 2 always puts midpoints on whole
    // indices.
    const int points = 257;
    std::vector<double> h(points, baseline * height);
    h.front() += Random(-1, 1) * roughness * height;
    h.back() += Random(-1, 1) * roughness * height;
    for (int step = points - 1; step > 1; step /= 2) {
        // Noise shrinks with the step: at step 256 it is the full roughness * height, at step 2
        // only 1/128 of it, giving coarse peaks with fine jags.
        const double spread = roughness * height * step / (points - 1);
        for (int i = step / 2; i < points; i += step)
            h[i] = (h[i - step / 2] + h[std::min(i + step / 2, points - 1)]) / 2 + Random(-spread, spread);
    }
    QPainterPath path(QPointF(0, height));
    for (int i = 0; i < points; ++i)
        path.lineTo(double(i) * width / (points - 1), h[i]);
    path.lineTo(width, height);
    path.closeSubpath();
    // The smallest y is the highest peak on screen, so the top colour starts exactly there.
    const double highest = *std::min_element(h.begin(), h.end());
    QLinearGradient gradient(0, highest, 0, height);
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    painter.setBrush(gradient);
    painter.drawPath(path);
    return h;
}

// Adds a wave with `waves` cycles across the width to a faster one at about 2.4 times that rate,
// weighted 0.7 and 0.3, so the line stays within baseline ± amplitude; points every 8 px, closed
// at the right by the line to (width, height).
void SceneKit::Hills(double baseline, double amplitude, double waves, QColor top, QColor bottom) {
    const double phase = Random(0, 6.28);
    QPainterPath path(QPointF(0, height));
    for (int x = 0; x <= width; x += 8) {
        const double t = double(x) / width;
        path.lineTo(x, (baseline + amplitude * (std::sin(t * waves * 6.28 + phase) * 0.7 +
                                                std::sin(t * waves * 15.1 + phase * 2) * 0.3)) * height);
    }
    path.lineTo(width, height);
    path.closeSubpath();
    QLinearGradient gradient(0, (baseline - amplitude) * height, 0, height);
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    painter.setBrush(gradient);
    painter.drawPath(path);
}

void SceneKit::Reflect(double horizon, QColor tint, double strength) {
    const int y0 = int(horizon * height);
    // The part above the horizon is copied first, so rows drawn below never feed back into later
    // rows.
    const QImage above = image.copy(0, 0, width, y0);
    for (int y = y0; y < height; ++y) {
        // Row y takes the mirrored row 2*y0 - y jittered by up to 3 rows; with y0 = 720 and y =
        // 800 the source is near 640, and the sideways wobble grows at 2% of the depth, here up to
        // 1.6 px.
        const int source = std::clamp(2 * y0 - y + int(std::sin(y * 0.35) * 3), 0, y0 - 1);
        const double shift = std::sin(y * 0.12) * (y - y0) * 0.02;
        painter.drawImage(QRectF(shift - 8, y, width + 16, 1), above, QRectF(0, source, width, 1));  // no bare edges
    }
    // The tint is a local copy; its alpha rises from strength at the horizon to 1.6 times that,
    // capped at 1, at the bottom, so 0.35 becomes 0.56.
    tint.setAlphaF(strength);
    QLinearGradient gradient(0, y0, 0, height);
    gradient.setColorAt(0, tint);
    tint.setAlphaF(std::min(1.0, strength * 1.6));
    gradient.setColorAt(1, tint);
    painter.fillRect(QRectF(0, y0, width, height - y0), gradient);
}

void SceneKit::Pine(double x, double baseY, double h, QColor colour) {
    const double w = h * 0.38;
    painter.setBrush(colour.darker(140));
    painter.drawRect(QRectF(x - w * 0.06, baseY - h * 0.15, w * 0.12, h * 0.15));
    painter.setBrush(colour);
    // Four triangles 0.38 h tall, each base 0.2 h higher and 20% narrower than the one below, so
    // they overlap; the top tip sits 1.08 h above baseY.
    for (int layer = 0; layer < 4; ++layer) {
        const double bottom = baseY - h * (0.1 + layer * 0.2), layerWidth = w * (1.0 - layer * 0.2);
        const QPointF triangle[] = {{x - layerWidth / 2, bottom}, {x + layerWidth / 2, bottom},
                                    {x, bottom - h * 0.38}};
        painter.drawPolygon(triangle, 3);
    }
}

void SceneKit::Tree(double x, double baseY, double h, QColor trunk, QColor crown) {
    painter.setBrush(trunk);
    painter.drawRect(QRectF(x - h * 0.04, baseY - h * 0.5, h * 0.08, h * 0.5));
    // Seven crown blobs centred 55–85% up, radius 15–25% of the height; the gradient centre is
    // offset up-left so each blob looks lit from the top-left.
    for (int blob = 0; blob < 7; ++blob) {
        const QPointF centre(x + Random(-0.2, 0.2) * h, baseY - h * Random(0.55, 0.85));
        const double r = h * Random(0.15, 0.25);
        QRadialGradient gradient(centre - QPointF(r * 0.3, r * 0.3), r * 1.2);
        gradient.setColorAt(0, crown.lighter(125));
        gradient.setColorAt(1, crown.darker(130));
        painter.setBrush(gradient);
        painter.drawEllipse(centre, r, r);
    }
}

void SceneKit::Flowers(int count, double top, const std::vector<QColor>& colours) {
    for (int f = 0; f < count; ++f) {
        const double y = Random(top, 1.0);
        // Depth runs from 0 at `top` to 1 at the bottom, growing the radius from 1 to 6 px at 1600
        // px width so nearer flowers look bigger.
        const double depth = (y - top) / (1.0 - top);
        const double r = (1.0 + depth * 5.0) * width / 1600.0;
        // Truncating a value below n - 0.01 gives an index from 0 to n - 1.
        painter.setBrush(colours[std::size_t(Random(0, double(colours.size()) - 0.01))]);
        painter.drawEllipse(QPointF(Random(0, width), y * height), r, r * 0.8);
    }
}

void SceneKit::Finish(int amount) {
    // Painting must be over before pixels are changed through scanLine; no helper may be used
    // after this.
    painter.end();
    for (int y = 0; y < height; ++y) {
        // Rows are read as 32-bit pixels, which matches the Format_RGB32 canvases the scenes get.
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // With amount 4, generator() % 9 gives 0..8, so n runs from -4 to 4; the same n on all
            // three channels keeps the grain grey, and qRgb writes full alpha.
            const int n = int(generator() % unsigned(2 * amount + 1)) - amount;
            const QRgb p = row[x];
            row[x] = qRgb(std::clamp(qRed(p) + n, 0, 255), std::clamp(qGreen(p) + n, 0, 255),
                          std::clamp(qBlue(p) + n, 0, 255));
        }
    }
}
