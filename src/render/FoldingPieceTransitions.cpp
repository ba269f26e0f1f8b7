#include "render/FoldingPieceTransitions.h"

#include <QRgb>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>
#include <utility>
#include <vector>

#include "gfx/PixelOps.h"
#include "model/CTransitionSetting.h"
#include "render/CPanelDrawer.h"

namespace {

constexpr float kRadiansPerDegree = 0.017453292f;

// A fraction of a pixel as a weight from 0 to 256.
std::uint32_t Weight(float fraction) {
    return std::uint32_t(std::clamp(std::lround(fraction * 256.0f), 0L, 256L));
}

// The part of pixel [x, x + 1) inside [low, high).
float Overlap(float x, float low, float high) {
    return std::clamp(std::min(x + 1, high) - std::max(x, low), 0.0f, 1.0f);
}

// A position as whole pixels and the weight of the pixel before (see DrawTranslated).
std::pair<int, std::uint32_t> Split(float position) {
    int whole = int(std::floor(position));
    std::uint32_t fraction = Weight(position - float(whole));
    if (fraction == 256) {
        ++whole;
        fraction = 0;
    }
    return {whole, fraction};
}

// An opaque pixel covering `cover` / 256 of a target pixel, source-over.
void Blend(std::uint32_t& target, std::uint32_t pixel, std::uint32_t cover) {
    if (cover >= 256)
        target = pixel;
    else if (cover > 0)
        target = PixelOps::Over(PixelOps::Lerp(pixel, 0u, cover), target);
}

// A run of whole columns.
struct Span {
    int x, width;
};

// The width divided into `count` slats; the first (width mod count) are one pixel wider.
std::vector<Span> Divide(int width, int count) {
    std::vector<Span> spans;
    const int base = width / count, wider = width - count * base;
    for (int t = 0, x = 0; t < count; ++t) {
        const int w = base + (t < wider ? 1 : 0);
        spans.push_back({x, w});
        x += w;
    }
    return spans;
}

// An opaque picture of the canvas's size drawn at (0, 0).
void CopyPicture(CBitmap& canvas, const CBitmap& picture) {
    const int width = std::min(canvas.Width(), picture.Width());
    const int height = std::min(canvas.Height(), picture.Height());
    for (int y = 0; y < height; ++y)
        std::memcpy(canvas.Row(y), picture.Row(y), std::size_t(width) * sizeof(std::uint32_t));
}

void FillColumns(CBitmap& canvas, Span span, std::uint32_t argb) {
    const std::uint32_t pixel = canvas.PixelFormat() == CBitmap::RGB24 ? argb | 0xFF000000u : qPremultiply(argb);
    const int x0 = std::max(0, span.x), x1 = std::min(canvas.Width(), span.x + span.width);
    for (int y = 0; y < canvas.Height() && x0 < x1; ++y)
        std::fill(canvas.Row(y) + x0, canvas.Row(y) + x1, pixel);
}

// How far stepped geometry has come after k + 1 of T equal steps that add up to `total`; computed
// from the whole so that the last frame lands exactly.
float Stepped(float total, int k, int frames) {
    return total * float(k + 1) / float(frames);
}

// Six vertical panels fold up like a folding screen while the incoming picture's panels unfold.
class CAccordionTransition final : public CTransitionRenderer {
public:
    explicit CAccordionTransition(CSegment& s)
        : CTransitionRenderer(s), direction(s.setting.Param(0)), panels(Divide(s.Width(), kPanels)) {}

    bool MovesIncoming() const override { return false; }

    void DrawFrame(int k) override {
        const int W = segment.Width(), T = segment.Frames();
        const float slantHeight = 0.2f * float(segment.Height());
        const float slant = Stepped(slantHeight, k, T);
        const int dark = std::min(255, int(float(k + 1) * (255.0f / float(T))));
        CBitmap& canvas = segment.context.canvas;
        canvas.Fill(segment.background);
        for (int t = 0; t < kPanels; ++t) {
            const Span panel = panels[std::size_t(t)];
            const int before = panel.x, through = panel.x + panel.width;
            const bool odd = t % 2 == 1;
            PanelPlace out{}, in{};
            if (direction == 0) {
                // Outgoing panels pile up at the right edge; incoming ones unfold from the left.
                out.left = float(before) + Stepped(float(W - before), k, T);
                out.right = float(through) + Stepped(float(W - through), k, T);
                in.left = Stepped(float(before), k, T);
                in.right = Stepped(float(through), k, T);
            } else {
                out.left = float(before) - Stepped(float(before), k, T);
                out.right = float(through) - Stepped(float(through), k, T);
                in.left = float(W) - Stepped(float(W - before), k, T);
                in.right = float(W) - Stepped(float(W - through), k, T);
            }
            // The outgoing panels take on the zigzag that the incoming ones lose.
            (odd ? out.topLeft : out.topRight) = slant;
            (odd ? in.topLeft : in.topRight) = slantHeight - slant;
            drawer.Draw(canvas, segment.outgoing, panel.x, panel.width, out, odd ? 255 - dark : 255);
            drawer.Draw(canvas, segment.Layer().bitmap, panel.x, panel.width, in, odd ? dark : 255);
        }
    }

private:
    static constexpr int kPanels = 6;
    int direction;
    std::vector<Span> panels;
    CPanelDrawer drawer;
};

// The outgoing picture opens like a pair of doors (direction 0), or the incoming picture closes
// over the outgoing one (1).
class CDoorTransition final : public CTransitionRenderer {
public:
    explicit CDoorTransition(CSegment& s) : CTransitionRenderer(s), direction(s.setting.Param(0)) {}

    bool MovesIncoming() const override { return direction == 0; }

    void DrawFrame(int k) override {
        const int W = segment.Width(), half = W / 2, T = segment.Frames();
        const float swing = Stepped(float(W) * 0.5f, k, T);
        const float drop = Stepped(0.3f * float(segment.Height()), k, T);
        CBitmap& canvas = segment.context.canvas;
        const bool opens = direction == 0;
        const CBitmap& doors = opens ? segment.outgoing : segment.Layer().bitmap;
        CopyPicture(canvas, opens ? segment.Layer().bitmap : segment.outgoing);
        PanelPlace left{}, right{};
        if (opens) {
            // The inner edges swing out to the frame sides while dropping.
            left = {0, float(half) - swing, 0, drop};
            right = {float(half) + swing, float(W), drop, 0};
        } else {
            const float raised = 0.3f * float(segment.Height()) - drop;
            left = {0, swing, 0, raised};
            right = {float(W) - swing, float(W), raised, 0};
        }
        drawer.Draw(canvas, doors, 0, half, left);
        drawer.Draw(canvas, doors, W - half, half, right);
    }

private:
    int direction;
    CPanelDrawer drawer;
};

// Vertical slats turn one after another like a venetian blind: each narrows about its centre line
// showing the outgoing picture, then widens again showing the incoming one.
class CBlindsTransition final : public CTransitionRenderer {
public:
    explicit CBlindsTransition(CSegment& s)
        : CTransitionRenderer(s), slats(Divide(s.Width(), std::max(1, s.setting.Param(1)))) {
        const int T = s.Frames(), N = int(slats.size());
        for (int i = 0; i < N; ++i) {
            const int order = s.setting.Param(0) == 0 ? i : N - i;
            delays.push_back(int(double(T) * order * 0.4 / N));
            speeds.push_back(float(slats[std::size_t(i)].width) / (float(T) * 0.3f));
        }
    }

    void DrawFrame(int k) override {
        CBitmap& canvas = segment.context.canvas;
        const double T = segment.Frames();
        std::vector<int> turns(slats.size());
        std::vector<float> insets(slats.size());
        for (std::size_t i = 0; i < slats.size(); ++i) {
            const int D = delays[i];
            turns[i] = k < D ? 0 : k < D + 0.3 * T ? 1 : k < D + 0.6 * T ? 2 : 3;
            // Narrowing steps taken so far, less the widening steps. A turned slat keeps what is
            // left when the widening took one step fewer than the narrowing.
            const int narrowed = StepsUpTo(D + 0.3 * T, D, k);
            const int widened = StepsUpTo(D + 0.6 * T, int(std::ceil(D + 0.3 * T)), k);
            insets[i] = float(narrowed - widened) * speeds[i];
            if (insets[i] != 0)
                FillColumns(canvas, slats[i], segment.background);
        }
        for (std::size_t i = 0; i < slats.size(); ++i) {
            const Span slat = slats[i];
            const CBitmap& picture = turns[i] < 2 ? segment.outgoing : segment.Layer().bitmap;
            const float left = float(slat.x) + insets[i] * 0.5f;
            drawer.Draw(canvas, picture, slat.x, slat.width, {left, left + float(slat.width) - insets[i], 0, 0});
        }
    }

private:
    // The frames j from `first` to k for which j < limit.
    static int StepsUpTo(double limit, int first, int k) {
        const int last = std::min(k, int(std::ceil(limit)) - 1);
        return std::max(0, last - first + 1);
    }

    std::vector<Span> slats;
    std::vector<int> delays;
    std::vector<float> speeds;
    CPanelDrawer drawer;
};


// Overlapping half-disc pieces of one picture fly in from outside (direction 0) or fly out (1).
// Each row is composed from the top piece down: a run of pixels that one piece covers fully takes
// that piece alone, and only the pixels on piece edges are blended.
class CPolygonTransition final : public CTransitionRenderer {
public:
    explicit CPolygonTransition(CSegment& s);

    bool MovesIncoming() const override { return direction != 0; }
    void DrawFrame(int k) override;

private:
    // The half of the frame on the side its middle direction points to, moved by an offset.
    struct Piece {
        float normalX, normalY;
        float stepX, stepY;  // motion per frame
        float offsetX = 0, offsetY = 0;
        // The offset as whole pixels and the weight (0 to 256) of the pixel before.
        int wholeX = 0, wholeY = 0;
        std::uint32_t fractionX = 0, fractionY = 0;
    };
    // The columns of one row that a piece covers fully, and those it covers at all.
    struct Reach {
        int full0, full1, touch0, touch1;
    };

    Reach ReachOf(const Piece& piece, int y) const;
    std::uint32_t CoverOf(const Piece& piece, int x, int y) const;
    static std::uint32_t SampleAt(const CBitmap& picture, const Piece& piece, int x, int y);
    void SampleRun(const CBitmap& picture, const Piece& piece, int y, int x0, int x1, std::uint32_t* out);
    void ComposeRow(const CBitmap& moving, const CBitmap& still, int y, std::uint32_t* out);

    int direction;
    float width, height, centreX, centreY;
    std::vector<Piece> pieces;
    std::vector<Reach> reaches;
    std::vector<int> cuts;
    std::vector<int> partial;
    std::vector<std::uint32_t> blended;  // two source rows blended, for one run
};

CPolygonTransition::CPolygonTransition(CSegment& s)
    : CTransitionRenderer(s),
      direction(s.setting.Param(1)),
      width(float(s.Width())),
      height(float(s.Height())),
      centreX(width * 0.5f),
      centreY(height * 0.5f) {
    const int n = std::max(1, s.setting.Param(0));
    const float radius = std::sqrt(width * width + height * height) * 0.5f;
    const float speed = radius / float(s.Frames());
    for (int i = 0; i < n; ++i) {
        const float start = 180.0f / float(n) - 90.0f + float(i) * 360.0f / float(n);
        const float middle = (start + 90.0f) * kRadiansPerDegree;
        // The flight direction is the middle's direction in whole degrees.
        const float heading = float(int(start + 90.0f)) * kRadiansPerDegree;
        pieces.push_back({std::cos(middle), std::sin(middle), speed * std::cos(heading), speed * std::sin(heading)});
    }
    reaches.resize(pieces.size());
}

void CPolygonTransition::DrawFrame(int k) {
    const int steps = direction == 0 ? segment.Frames() - (k + 1) : k + 1;
    const CBitmap& moving = direction == 0 ? segment.Layer().bitmap : segment.outgoing;
    const CBitmap& still = direction == 0 ? segment.outgoing : segment.Layer().bitmap;
    CBitmap& canvas = segment.context.canvas;
    if (steps == 0) {
        // Every piece at its place: together they cover the frame with the one picture.
        CopyPicture(canvas, moving);
        return;
    }
    for (Piece& piece : pieces) {
        piece.offsetX = piece.stepX * float(steps);
        piece.offsetY = piece.stepY * float(steps);
        std::tie(piece.wholeX, piece.fractionX) = Split(piece.offsetX);
        std::tie(piece.wholeY, piece.fractionY) = Split(piece.offsetY);
    }
    for (int y = 0; y < canvas.Height(); ++y)
        ComposeRow(moving, still, y, canvas.Row(y));
}

CPolygonTransition::Reach CPolygonTransition::ReachOf(const Piece& piece, int y) const {
    const Reach none{0, 0, 0, 0};
    const float coverY = Overlap(float(y), piece.offsetY, piece.offsetY + height);
    if (coverY <= 0)
        return none;
    const float limit = width + 2;
    auto floorOf = [&](float x) { return int(std::floor(std::clamp(x, -2.0f, limit))); };
    auto ceilOf = [&](float x) { return int(std::ceil(std::clamp(x, -2.0f, limit))); };
    Reach reach{ceilOf(piece.offsetX), floorOf(piece.offsetX + width), floorOf(piece.offsetX),
                ceilOf(piece.offsetX + width)};
    // Distance from the cut at a pixel's centre: normalX * x + along.
    const float along = (0.5f - piece.offsetX - centreX) * piece.normalX +
                        (float(y) + 0.5f - piece.offsetY - centreY) * piece.normalY;
    if (std::abs(piece.normalX) < 1e-6f) {
        if (along <= -0.5f)
            return none;
        if (along < 0.5f)
            reach.full1 = reach.full0;
    } else {
        const float atFull = (0.5f - along) / piece.normalX, atTouch = (-0.5f - along) / piece.normalX;
        if (piece.normalX > 0) {
            reach.full0 = std::max(reach.full0, ceilOf(atFull));
            reach.touch0 = std::max(reach.touch0, floorOf(atTouch) + 1);
        } else {
            reach.full1 = std::min(reach.full1, floorOf(atFull) + 1);
            reach.touch1 = std::min(reach.touch1, ceilOf(atTouch));
        }
    }
    const int W = int(width);
    if (Weight(coverY) < 256)
        reach.full1 = reach.full0;
    reach.full0 = std::clamp(reach.full0, 0, W);
    reach.full1 = std::clamp(reach.full1, reach.full0, W);
    reach.touch0 = std::clamp(reach.touch0, 0, W);
    reach.touch1 = std::clamp(reach.touch1, reach.touch0, W);
    if (reach.touch0 == reach.touch1)
        return none;
    return reach;
}

std::uint32_t CPolygonTransition::CoverOf(const Piece& piece, int x, int y) const {
    const float coverX = Overlap(float(x), piece.offsetX, piece.offsetX + width);
    const float coverY = Overlap(float(y), piece.offsetY, piece.offsetY + height);
    const float distance = (float(x) + 0.5f - piece.offsetX - centreX) * piece.normalX +
                           (float(y) + 0.5f - piece.offsetY - centreY) * piece.normalY;
    return Weight(coverX * coverY * std::clamp(distance + 0.5f, 0.0f, 1.0f));
}

std::uint32_t CPolygonTransition::SampleAt(const CBitmap& picture, const Piece& piece, int x, int y) {
    const int W = picture.Width(), H = picture.Height();
    const int sx = x - piece.wholeX, sy = y - piece.wholeY;
    auto at = [&](int px, int py) { return picture.Row(std::clamp(py, 0, H - 1))[std::clamp(px, 0, W - 1)]; };
    const std::uint32_t upper = PixelOps::Lerp(at(sx - 1, sy - 1), at(sx, sy - 1), piece.fractionX);
    const std::uint32_t lower = PixelOps::Lerp(at(sx - 1, sy), at(sx, sy), piece.fractionX);
    return PixelOps::Lerp(upper, lower, piece.fractionY);
}

// Pixels x0 to x1 of row y of a moved piece: the two source rows are blended once per source
// column, then neighbouring columns.
void CPolygonTransition::SampleRun(const CBitmap& picture, const Piece& piece, int y, int x0, int x1,
                                   std::uint32_t* out) {
    const int W = picture.Width(), H = picture.Height();
    const int sy = y - piece.wholeY;
    const std::uint32_t* upper = picture.Row(std::clamp(sy - 1, 0, H - 1));
    const std::uint32_t* lower = picture.Row(std::clamp(sy, 0, H - 1));
    const int s0 = x0 - piece.wholeX - 1, s1 = x1 - piece.wholeX;
    if (piece.fractionX == 0 && piece.fractionY == 0 && s0 + 1 >= 0 && s1 <= W) {
        std::memcpy(out + x0, lower + s0 + 1, std::size_t(x1 - x0) * sizeof(std::uint32_t));
        return;
    }
    blended.resize(std::size_t(s1 - s0));
    for (int j = s0; j < s1; ++j) {
        const int c = std::clamp(j, 0, W - 1);
        blended[std::size_t(j - s0)] = piece.fractionY ? PixelOps::Lerp(upper[c], lower[c], piece.fractionY) : lower[c];
    }
    const std::uint32_t* column = blended.data() + 1;  // source column x - wholeX
    if (piece.fractionX == 0) {
        std::memcpy(out + x0, column, std::size_t(x1 - x0) * sizeof(std::uint32_t));
        return;
    }
    for (int x = x0; x < x1; ++x, ++column)
        out[x] = PixelOps::Lerp(column[-1], column[0], piece.fractionX);
}

void CPolygonTransition::ComposeRow(const CBitmap& moving, const CBitmap& still, int y, std::uint32_t* out) {
    const int W = int(width);
    cuts.assign({0, W});
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Reach reach = reaches[i] = ReachOf(pieces[i], y);
        cuts.insert(cuts.end(), {reach.full0, reach.full1, reach.touch0, reach.touch1});
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    for (std::size_t c = 0; c + 1 < cuts.size(); ++c) {
        const int x0 = cuts[c], x1 = cuts[c + 1];
        // The topmost piece that covers the whole run, and the partly covering ones above it.
        int base = -1;
        partial.clear();
        for (int i = int(pieces.size()) - 1; i >= 0; --i) {
            const Reach& reach = reaches[std::size_t(i)];
            if (reach.touch0 > x0 || reach.touch1 < x1)
                continue;
            if (reach.full0 <= x0 && x1 <= reach.full1) {
                base = i;
                break;
            }
            partial.push_back(i);
        }
        if (base < 0)
            std::memcpy(out + x0, still.Row(y) + x0, std::size_t(x1 - x0) * sizeof(std::uint32_t));
        else
            SampleRun(moving, pieces[std::size_t(base)], y, x0, x1, out);
        for (auto i = partial.rbegin(); i != partial.rend(); ++i) {
            const Piece& piece = pieces[std::size_t(*i)];
            for (int x = x0; x < x1; ++x)
                Blend(out[x], SampleAt(moving, piece, x, y), CoverOf(piece, x, y));
        }
    }
}

}  // namespace

std::unique_ptr<CTransitionRenderer> MakeAccordionTransition(CSegment& segment) {
    return std::make_unique<CAccordionTransition>(segment);
}

std::unique_ptr<CTransitionRenderer> MakeDoorTransition(CSegment& segment) {
    return std::make_unique<CDoorTransition>(segment);
}

std::unique_ptr<CTransitionRenderer> MakeBlindsTransition(CSegment& segment) {
    return std::make_unique<CBlindsTransition>(segment);
}

std::unique_ptr<CTransitionRenderer> MakePolygonTransition(CSegment& segment) {
    return std::make_unique<CPolygonTransition>(segment);
}
