/*
 * Paints a fixed table of vector clip-art pictures, each with a category, a name and a function
 * that draws onto a given image, plus a framed landscape picture. Every clip-art painter works in
 * a 100 by 100 space that Pen scales to the canvas, so one drawing fits any image size. Shapes are
 * filled without outlines, and later shapes cover earlier ones. ClipArts hands out the table and
 * its length; DefaultImage paints its picture on a fixed 320x240 image.
 */
#include "ClipArt.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

// Near-black for details that must not turn see-through.
const QColor kInk(40, 40, 40);

// Antialiased, with no outline, and scaled so that 100 units span the width and the height.
// Example: on a 200x50 image the point (50, 50) lands at (100, 25), so non-square canvases stretch
// the drawing.
struct Pen {
    explicit Pen(QImage& canvas) : p(&canvas) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.scale(canvas.width() / 100.0, canvas.height() / 100.0);
    }
    // The painting ends when Pen is destroyed at the end of each drawing lambda.
    QPainter p;
};

// Ten points alternate between the outer and inner radius, 36 degrees apart, starting straight up
// at -90 degrees since y grows downward. Example: i = 0 is centre + (0, -outer), and i = 1 is on
// the inner radius at -54 degrees.
void Star(QPainter& p, QPointF centre, double outer, double inner) {
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 ? inner : outer, a = -M_PI / 2 + i * M_PI / 5;
        star << centre + QPointF(r * std::cos(a), r * std::sin(a));
    }
    p.drawPolygon(star);
}

// Two cubic curves run from the bottom tip at c + (0, 0.35 s) out to either side and meet at the
// notch at c - (0, 0.35 s); with s = 55 around (50, 58) these are (50, 77.25) and (50, 38.75).
QPainterPath HeartPath(QPointF c, double s) {
    QPainterPath heart(c + QPointF(0, s * 0.35));
    heart.cubicTo(c + QPointF(-s * 0.9, -s * 0.25), c + QPointF(-s * 0.35, -s * 0.85), c + QPointF(0, -s * 0.35));
    heart.cubicTo(c + QPointF(s * 0.35, -s * 0.85), c + QPointF(s * 0.9, -s * 0.25), c + QPointF(0, s * 0.35));
    return heart;
}

// mood 1 draws a flat bar for the left eye, mood 2 draws taller eyes and a round open mouth, and
// any other value draws the smile.
void Face(QPainter& p, QColor skin, int mood) {
    p.setBrush(skin);
    p.drawEllipse(QPointF(50, 50), 42, 42);
    p.setBrush(kInk);
    if (mood == 1) {
        p.drawRect(QRectF(28, 38, 14, 4));  // wink
    } else {
        p.drawEllipse(QPointF(35, 40), 5, mood == 2 ? 8 : 6);
    }
    // The right eye is always open; only its height follows mood.
    p.drawEllipse(QPointF(65, 40), 5, mood == 2 ? 8 : 6);
    if (mood == 2) {
        p.drawEllipse(QPointF(50, 70), 8, 10);
        return;
    }
    // The smile is a closed crescent, out along a deeper curve and back along a shallower one, so
    // that it fills as a solid shape.
    QPainterPath smile(QPointF(28, 60));
    smile.cubicTo(QPointF(38, 80), QPointF(62, 80), QPointF(72, 60));
    smile.cubicTo(QPointF(62, 72), QPointF(38, 72), QPointF(28, 60));
    p.drawPath(smile);
}

const ClipArt kClipArt[] = {
    {"Animal", "cat", [](QImage& c) {
         Pen pen(c);
         QPainter& p = pen.p;
         p.setBrush(QColor(240, 160, 60));
         // Both ears are in one array, three points each, and are drawn before the head so that it
         // covers their bases.
         const QPointF ears[] = {{18, 40}, {25, 8}, {45, 28}, {82, 40}, {75, 8}, {55, 28}};
         p.drawPolygon(ears, 3);
         p.drawPolygon(ears + 3, 3);
         p.drawEllipse(QPointF(50, 55), 36, 32);
         p.setBrush(QColor(90, 200, 90));
         p.drawEllipse(QPointF(37, 50), 6, 8);
         p.drawEllipse(QPointF(63, 50), 6, 8);
         p.setBrush(QColor(240, 120, 140));
         const QPointF nose[] = {{45, 63}, {55, 63}, {50, 69}};
         p.drawPolygon(nose, 3);
     }},
    {"Animal", "fish", [](QImage& c) {
         Pen pen(c);
         QPainter& p = pen.p;
         p.setBrush(QColor(60, 170, 240));
         // The tail is drawn first; its inner point at x = 70 lies inside the body ellipse, which
         // then covers it.
         const QPointF tail[] = {{70, 50}, {95, 28}, {95, 72}};
         p.drawPolygon(tail, 3);
         p.drawEllipse(QPointF(42, 50), 36, 22);
         p.setBrush(Qt::white);
         p.drawEllipse(QPointF(22, 45), 6, 6);
         p.setBrush(kInk);
         // The pupil sits 1 unit left of the centre of the white.
         p.drawEllipse(QPointF(21, 45), 3, 3);
     }},
    {"Animal", "bird", [](QImage& c) {
         Pen pen(c);
         QPainter& p = pen.p;
         p.setBrush(QColor(230, 70, 60));
         p.drawEllipse(QPointF(50, 58), 30, 26);
         p.drawEllipse(QPointF(62, 32), 16, 16);
         p.setBrush(QColor(250, 200, 50));
         const QPointF beak[] = {{76, 30}, {92, 34}, {76, 38}};
         p.drawPolygon(beak, 3);
         p.setBrush(QColor(180, 40, 40));
         p.drawEllipse(QPointF(42, 58), 16, 10);
         p.setBrush(Qt::white);
         p.drawEllipse(QPointF(66, 28), 4, 4);
     }},
    {"Dress", "top_hat", [](QImage& c) {
         Pen pen(c);
         QPainter& p = pen.p;
         p.setBrush(QColor(70, 60, 90));
         p.drawRoundedRect(QRectF(28, 15, 44, 55), 4, 4);
         // The brim follows the crown, and the band overlaps both.
         p.drawEllipse(QRectF(8, 62, 84, 18));
         p.setBrush(QColor(200, 40, 60));
         p.drawRect(QRectF(28, 55, 44, 9));
     }},
    {"Dress", "bow_tie", [](QImage& c) {
         Pen pen(c);
         QPainter& p = pen.p;
         p.setBrush(QColor(200, 30, 80));
         const QPointF left[] = {{50, 50}, {10, 25}, {10, 75}};
         const QPointF right[] = {{50, 50}, {90, 25}, {90, 75}};
         p.drawPolygon(left, 3);
         p.drawPolygon(right, 3);
         p.setBrush(QColor(240, 80, 120));
         p.drawRoundedRect(QRectF(40, 40, 20, 20), 5, 5);
     }},
    {"Dress", "sunglasses", [](QImage& c) {
         Pen pen(c);
         QPainter& p = pen.p;
         p.setBrush(QColor(230, 190, 40));
         // The bar is drawn first so that the lenses cover it.
         p.drawRect(QRectF(5, 38, 90, 5));
         p.setBrush(QColor(60, 70, 110));
         p.drawRoundedRect(QRectF(10, 38, 34, 26), 10, 10);
         p.drawRoundedRect(QRectF(56, 38, 34, 26), 10, 10);
         p.setBrush(QColor(150, 170, 230));
         p.drawEllipse(QPointF(20, 46), 5, 3);
         p.drawEllipse(QPointF(66, 46), 5, 3);
     }},
    {"Face", "smile", [](QImage& c) { Pen pen(c); Face(pen.p, QColor(255, 210, 60), 0); }},
    {"Face", "wink", [](QImage& c) { Pen pen(c); Face(pen.p, QColor(255, 180, 120), 1); }},
    {"Face", "surprised", [](QImage& c) { Pen pen(c); Face(pen.p, QColor(140, 210, 255), 2); }},
    {"Mark", "star", [](QImage& c) {
         Pen pen(c);
         pen.p.setBrush(QColor(255, 215, 40));
         // With the centre at y = 54 and radius 46, the top tip is at y = 8.
         Star(pen.p, {50, 54}, 46, 19);
     }},
    {"Mark", "heart", [](QImage& c) {
         Pen pen(c);
         pen.p.setBrush(QColor(235, 40, 80));
         pen.p.drawPath(HeartPath({50, 58}, 55));
     }},
    {"Mark", "arrow", [](QImage& c) {
         Pen pen(c);
         pen.p.setBrush(QColor(60, 200, 120));
         // Seven points: a shaft from x = 8 to 58 that is 20 units tall, then a head from 58 to
         // the tip at 94.
         const QPointF arrow[] = {{8, 40}, {58, 40}, {58, 20}, {94, 50}, {58, 80}, {58, 60}, {8, 60}};
         pen.p.drawPolygon(arrow, 7);
     }},
    {"Other", "balloon", [](QImage& c) {
         Pen pen(c);
         QPainter& p = pen.p;
         p.setBrush(QColor(230, 50, 50));
         p.drawEllipse(QPointF(50, 38), 28, 33);
         const QPointF knot[] = {{46, 74}, {54, 74}, {50, 68}};
         p.drawPolygon(knot, 3);
         // The string is the only stroked shape, so the pen is set for it and cleared again before
         // the highlight.
         p.setPen(QPen(QColor(220, 220, 220), 1.5));
         p.drawLine(QPointF(50, 74), QPointF(46, 98));
         p.setPen(Qt::NoPen);
         p.setBrush(QColor(255, 170, 170));
         p.drawEllipse(QPointF(40, 26), 6, 9);
     }},
    {"Other", "flower", [](QImage& c) {
         Pen pen(c);
         QPainter& p = pen.p;
         p.setBrush(QColor(250, 130, 200));
         // Eight petals of radius 15 sit every 45 degrees on a circle of radius 26; neighbours are
         // about 20 apart, so they overlap, and the centre disc covers their inner edges.
         for (int i = 0; i < 8; ++i) {
             const double a = i * M_PI / 4;
             p.drawEllipse(QPointF(50 + 26 * std::cos(a), 50 + 26 * std::sin(a)), 15, 15);
         }
         p.setBrush(QColor(255, 220, 60));
         p.drawEllipse(QPointF(50, 50), 16, 16);
     }},
    {"Other", "sun", [](QImage& c) {
         Pen pen(c);
         QPainter& p = pen.p;
         p.setBrush(QColor(255, 190, 40));
         // The disc of radius 27 covers most of this fat star, whose inner radius is 30 of 48,
         // leaving the points showing as rays.
         Star(p, {50, 50}, 48, 30);
         p.setBrush(QColor(255, 230, 90));
         p.drawEllipse(QPointF(50, 50), 27, 27);
     }},
};

}  // namespace

// count is set to the table size on every call; the returned array is static and lives for the
// whole program.
const ClipArt* ClipArts(int& count) {
    count = int(std::size(kClipArt));
    return kClipArt;
}

QImage DefaultImage() {
    // RGB888 has no alpha channel, so the whole picture is opaque.
    QImage image(320, 240, QImage::Format_RGB888);
    image.fill(QColor(232, 232, 236));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A 6-pixel grey outline frames the white card; the pen is cleared before the hills and the
    // sun so that they have no outline.
    p.setPen(QPen(QColor(160, 160, 170), 6));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(90, 55, 140, 110), 10, 10);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(170, 180, 195));
    // The hills (x 100 to 220) and the sun both stay inside the card's rectangle of 90 to 230 by
    // 55 to 165.
    const QPointF hills[] = {{100, 155}, {140, 105}, {165, 135}, {185, 115}, {220, 155}};
    p.drawPolygon(hills, 5);
    p.setBrush(QColor(200, 190, 150));
    p.drawEllipse(QPointF(195, 85), 12, 12);
    return image;
}
