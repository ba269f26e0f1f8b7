#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>

#include <random>
#include <vector>

// Brushes for painting landscape-like sample photos: skies, suns, ridges, water, trees, grain.
// Every random choice comes from the kit's own generator, so a scene looks the same on every build.
class SceneKit {
public:
    SceneKit(QImage& canvas, unsigned seed);

    int Width() const { return width; }
    int Height() const { return height; }
    QPainter& Painter() { return painter; }
    double Random(double from, double to);

    // A vertical gradient through the colours, top to bottom (positions spread evenly).
    void Sky(const std::vector<QColor>& colours, double bottom = 1.0);
    // A disc with a soft glow around it.
    void Sun(double x, double y, double radius, QColor core, QColor glow);
    // Soft clouds: clusters of translucent ellipses.
    void Clouds(int count, double top, double bottom, QColor colour);
    void Stars(int count, double bottom);
    // A jagged skyline (midpoint displacement) filled down to the bottom; returns its heights.
    std::vector<double> Ridge(double baseline, double roughness, QColor top, QColor bottom);
    // Gentle rolling hills filled down to the bottom.
    void Hills(double baseline, double amplitude, double waves, QColor top, QColor bottom);
    // The picture above `horizon` mirrored below it, darkened and rippled.
    void Reflect(double horizon, QColor tint, double strength);
    void Pine(double x, double baseY, double height, QColor colour);
    void Tree(double x, double baseY, double height, QColor trunk, QColor crown);
    void Flowers(int count, double top, const std::vector<QColor>& colours);
    // Ends painting and adds light film grain, so gradients look photographed rather than drawn.
    void Finish(int grain);

private:
    QImage& image;
    QPainter painter;
    std::mt19937 generator;
    int width;
    int height;
};
