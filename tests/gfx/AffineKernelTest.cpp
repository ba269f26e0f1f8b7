#include <gtest/gtest.h>

#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cstdlib>

#include "gfx/CBitmap.h"
#include "gfx/CSurface.h"

namespace {

constexpr int kWidth = 64, kHeight = 48;
constexpr std::uint32_t kBackground = 0xFF000000u;

// Smooth ramps, so that bilinear rounding stays small while a sample one pixel off shows; blue
// never reaches zero, so a drawn pixel never looks like the background.
CBitmap Ramps() {
    CBitmap bitmap(40, 30, CBitmap::RGB24);
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            bitmap.Row(y)[x] = 0xFF000000u | std::uint32_t(6 * x) << 16 | std::uint32_t(8 * y) << 8 |
                               std::uint32_t(128 + 3 * (x - y));
    return bitmap;
}

QTransform TurnAbout(double degrees, QPointF centre) {
    return QTransform::fromTranslate(centre.x(), centre.y()).rotate(degrees).translate(-centre.x(), -centre.y());
}

double DistanceToOutline(const QPolygonF& outline, QPointF point) {
    double nearest = 1e9;
    for (int i = 0; i < outline.size(); ++i) {
        const QLineF edge(outline[i], outline[(i + 1) % outline.size()]);
        const QPointF d = edge.p2() - edge.p1();
        const double t = std::clamp(QPointF::dotProduct(point - edge.p1(), d) / QPointF::dotProduct(d, d), 0.0, 1.0);
        nearest = std::min(nearest, QLineF(point, edge.p1() + t * d).length());
    }
    return nearest;
}

int ChannelDifference(std::uint32_t a, std::uint32_t b) {
    int most = 0;
    for (int shift = 0; shift < 32; shift += 8)
        most = std::max(most, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return most;
}

}  // namespace

// The direct path for turned opaque images against QPainter's own smooth, antialiased draw, set
// up the way the surface sets up its painter: the same samples inside, and along the outline a
// coverage within about a tenth of the painter's exact one.
TEST(AffineKernelTest, TurnedDrawsMatchThePainter) {
    const CBitmap source = Ramps();
    const QPointF centre(kWidth / 2.0, kHeight / 2.0);
    struct Case {
        double degrees;
        QRectF rect;
    };
    const Case cases[] = {
        {7, QRectF(12, 9, 40, 30)},        // unscaled
        {30, QRectF(2, 1.5, 60, 45)},      // enlarged
        {90, QRectF(20, 15, 24, 18)},      // reduced, a quarter turn
        {-145.5, QRectF(8.3, 6.1, 47, 35)},
        {-60, QRectF(-30, -20, 120, 90)},  // reaching well past the frame
        {1.5, QRectF(10.5, 8, 4, 30)},     // a thin strip, its long sides nearly upright
        {45, QRectF(20, 14, 6, 5)},        // shrunk to a few pixels
    };
    for (const Case& c : cases) {
        const QTransform turn = TurnAbout(c.degrees, centre);
        CBitmap drawn(kWidth, kHeight, CBitmap::RGB24);
        CSurface surface(drawn);
        surface.SetTransform(turn);
        surface.DrawImage(source, c.rect);

        QImage expected(kWidth, kHeight, QImage::Format_RGB32);
        expected.fill(kBackground);
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setTransform(turn);
        painter.drawImage(c.rect, source.Image());
        painter.end();

        const QPolygonF outline = turn.map(QPolygonF(c.rect));
        int inside = 0, edge = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const std::uint32_t got = drawn.Pixel(x, y), want = expected.pixel(x, y);
                if (DistanceToOutline(outline, QPointF(x + 0.5, y + 0.5)) < 1.0) {
                    EXPECT_LE(ChannelDifference(got, want), 24) << c.degrees << " edge at " << x << "," << y;
                    ++edge;
                } else if (got == kBackground || want == kBackground) {
                    EXPECT_EQ(got, want) << c.degrees << " at " << x << "," << y;
                } else {
                    EXPECT_LE(ChannelDifference(got, want), 3) << c.degrees << " at " << x << "," << y;
                    ++inside;
                }
            }
        }
        if (QRectF(0, 0, kWidth, kHeight).contains(outline.boundingRect())) {
            EXPECT_GT(edge, 20) << c.degrees;
        }
        if (c.rect.width() > 20) {
            EXPECT_GT(inside, 200) << c.degrees;
        }
    }
}

// A plain picture turned a little: pixels whose centre lies close to a side, away from the
// corners, mix the two colours in every channel instead of stepping from one to the other.
TEST(AffineKernelTest, TurnedEdgesBlendPictureAndBackground) {
    constexpr std::uint32_t kPicture = 0xFFE0C020u, kGround = 0xFF2040A0u;
    CBitmap source(40, 30, CBitmap::RGB24);
    source.Fill(kPicture);
    const QRectF rect(12, 9, 40, 30);
    const QTransform turn = TurnAbout(3, QPointF(kWidth / 2.0, kHeight / 2.0));
    CBitmap drawn(kWidth, kHeight, CBitmap::RGB24);
    drawn.Fill(kGround);
    CSurface surface(drawn);
    surface.SetTransform(turn);
    surface.DrawImage(source, rect);

    const QPolygonF outline = turn.map(QPolygonF(rect));
    int mixed = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const QPointF pixelCentre(x + 0.5, y + 0.5);
            const double nearestCorner = std::min({QLineF(pixelCentre, outline[0]).length(),
                                                   QLineF(pixelCentre, outline[1]).length(),
                                                   QLineF(pixelCentre, outline[2]).length(),
                                                   QLineF(pixelCentre, outline[3]).length()});
            if (DistanceToOutline(outline, pixelCentre) > 0.3 || nearestCorner < 2.0)
                continue;
            const std::uint32_t got = drawn.Pixel(x, y);
            for (int shift = 0; shift < 24; shift += 8) {
                const int value = int(got >> shift & 0xFF);
                const int picture = int(kPicture >> shift & 0xFF), ground = int(kGround >> shift & 0xFF);
                const int low = std::min(picture, ground), high = std::max(picture, ground);
                EXPECT_GT(value, low) << x << "," << y;
                EXPECT_LT(value, high) << x << "," << y;
            }
            ++mixed;
        }
    }
    EXPECT_GT(mixed, 40);
}
