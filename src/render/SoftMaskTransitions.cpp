#include "render/SoftMaskTransitions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>
#include <vector>

#include "gfx/PixelOps.h"
#include "model/CTransitionSetting.h"
#include "model/TransitionType.h"

namespace {

// The opacity a pixel keeps once the edge is one fade length past it.
constexpr float kTrailOpacity = 0.2f;
constexpr int kSmoothClockSubSteps = 5;
// A smooth clock sweeps this much more than its share of the turn, so that the last pixels swept
// have faded too by the last transition frame.
constexpr float kSmoothClockOvershoot = 1.05f;

struct SubSteps {
    int count;
    float length;
};

// Splits a frame's travel into sub-steps of at most one pixel, so that the trail is smooth.
SubSteps Split(float travel) {
    const float distance = std::fabs(travel);
    const int count = distance <= 1.0f ? 1 : int(distance + 1.0f);
    return {count, travel / float(count)};
}

float FadeFor(float stepLength, float fadeLength) {
    return std::pow(kTrailOpacity, stepLength / fadeLength);
}

float Distance(float dx, float dy) {
    return std::sqrt(dx * dx + dy * dy);
}

SoftMask Travelling(float frameTravel, float fadeLength) {
    const SubSteps steps = Split(frameTravel);
    SoftMask mask;
    mask.subSteps = steps.count;
    mask.step = std::fabs(steps.length);
    mask.fade = FadeFor(mask.step, fadeLength);
    return mask;
}

// A rectangle growing from one side of the frame: 0 left, 1 right, 2 bottom, 3 top.
SoftMask Sweep(int direction, int width, float W, float H, float T) {
    const bool across = direction != 2 && direction != 3;
    SoftMask mask = Travelling((float(width) + (across ? W : H)) / T, float(width));
    mask.alongX = across;
    mask.alongY = !across;
    switch (direction) {
        case 1: mask.coordinate = [W](float x, float) { return W - x; }; break;
        case 2: mask.coordinate = [H](float, float y) { return H - y; }; break;
        case 3: mask.coordinate = [](float, float y) { return y; }; break;
        default: mask.coordinate = [](float x, float) { return x; }; break;
    }
    return mask;
}

// A band behind an edge slanted by one frame width over the frame height, from the upper left
// (0) or the upper right corner (1).
SoftMask DiagonalSweep(int direction, int width, float W, float H, float T) {
    SoftMask mask = Travelling((2.0f * W + float(width)) / T, 3.0f * float(width));
    const float slant = W / H;
    if (direction == 1)
        mask.coordinate = [W, slant](float x, float y) { return W - x + slant * y; };
    else
        mask.coordinate = [slant](float x, float y) { return x + slant * y; };
    return mask;
}

// Two rectangles growing from the left and right (0) or top and bottom (1) sides; each side moves
// twice the sub-step length, while the fade follows the sub-step length itself.
SoftMask Shutter(int direction, int width, float W, float H, float T) {
    const float side = direction == 1 ? H : W;
    const float reach = float(width) * 0.00875f + 0.5f;
    const SubSteps steps = Split(side * reach / T * 0.5f);
    SoftMask mask;
    mask.subSteps = steps.count;
    mask.step = 2.0f * steps.length;
    mask.fade = FadeFor(steps.length, float(width));
    mask.wholeFrameFrom = side * 0.5f;
    mask.alongX = direction != 1;
    mask.alongY = direction == 1;
    if (direction == 1)
        mask.coordinate = [H](float, float y) { return std::min(y, H - y); };
    else
        mask.coordinate = [W](float x, float) { return std::min(x, W - x); };
    return mask;
}

// A circle growing from the centre (0), or the ring outside a circle shrinking from the frame's
// corners toward its centre (1).
SoftMask Circle(int direction, int width, float W, float H, float T) {
    const float across = W + float(width);
    SoftMask mask = Travelling(std::sqrt(2.0f * across * across) / T * 0.5f, float(width));
    if (direction == 1) {
        const float radius = std::sqrt(W * W + H * H) * 0.5f;
        const float cx = float(int(W) / 2), cy = float(int(H) / 2);
        // Every pixel centre of the frame lies within the outer circle.
        mask.coordinate = [=](float x, float y) { return radius - Distance(x - cx, y - cy); };
    } else {
        mask.coordinate = [W, H](float x, float y) { return Distance(x - W * 0.5f, y - H * 0.5f); };
    }
    return mask;
}

// The angle of a direction in degrees, clockwise from the positive x axis with y down, within
// 1e-4 degrees: a polynomial for the arctangent instead of the library's slower one, since the
// clock takes the angle of every pixel.
float ClockwiseDegrees(float dx, float dy) {
    constexpr float pi = std::numbers::pi_v<float>;
    const float ax = std::fabs(dx), ay = std::fabs(dy);
    const float larger = std::max(ax, ay);
    if (larger == 0)
        return 0;
    const float t = std::min(ax, ay) / larger, t2 = t * t;
    float angle =
        t * (0.99997726f + t2 * (-0.33262347f + t2 * (0.19354346f + t2 * (-0.11643287f + t2 * (0.05265332f +
                                                                                      t2 * -0.01172120f)))));
    if (ay > ax)
        angle = pi * 0.5f - angle;
    if (dx < 0)
        angle = pi - angle;
    if (dy < 0)
        angle = -angle;
    return angle * (180.0f / pi);
}

// 1, 2 or 4 pie sectors turning clockwise from twelve o'clock (and three, six, nine); the travel
// is the swept angle in degrees.
SoftMask Clock(int fingerCount, bool smooth, float W, float H, float T) {
    static constexpr int kSectors[] = {1, 2, 4};
    const float share = 360.0f / float(kSectors[std::clamp(fingerCount, 0, 2)]);
    SoftMask mask;
    mask.subSteps = smooth ? kSmoothClockSubSteps : 1;
    mask.step = (smooth ? share * kSmoothClockOvershoot : share) / T / float(mask.subSteps);
    // Smooth: a swept pixel is down to 20 % after 15 sub-steps (30 with four sectors). Else it
    // vanishes at once.
    mask.fade = smooth ? std::pow(kTrailOpacity, 1.0f / (fingerCount == 2 ? 30.0f : 15.0f)) : 0.0f;
    mask.period = share;
    mask.coordinate = [W, H, share](float x, float y) {
        const float turned = ClockwiseDegrees(x - W * 0.5f, y - H * 0.5f) + 450.0f;
        return turned - share * std::floor(turned / share);  // from the start of the sector it lies in
    };
    return mask;
}

// The first sub-step (1 to the last) after which the travel exceeds a coordinate; one past the
// last when it never does. `travel` rises with the sub-steps.
int FirstStepPast(const std::vector<float>& travel, float step, float coordinate) {
    const int last = int(travel.size()) - 1;
    if (!(coordinate < travel[last]))
        return last + 1;
    const float guess = step > 0 ? std::clamp(coordinate / step, 0.0f, float(last)) : 0.0f;
    int i = std::clamp(int(guess) + 1, 1, last);
    while (!(coordinate < travel[i]))
        ++i;
    while (i > 1 && coordinate < travel[i - 1])
        --i;
    return i;
}

// (a x p + (255 - a) x q) / 255 per channel of two opaque pixels, rounded.
inline std::uint32_t Mix(std::uint32_t p, std::uint32_t q, std::uint32_t a) {
    const std::uint32_t b = 255 - a;
    std::uint32_t rb = (p & 0xFF00FFu) * a + (q & 0xFF00FFu) * b;
    rb = ((rb + ((rb >> 8) & 0xFF00FFu) + 0x800080u) >> 8) & 0xFF00FFu;
    std::uint32_t g = ((p >> 8) & 0xFFu) * a + ((q >> 8) & 0xFFu) * b;
    g = ((g + (g >> 8) + 0x80u) >> 8) & 0xFFu;
    return 0xFF000000u | rb | (g << 8);
}

// The outgoing picture fading behind the mask over the incoming layer. A pixel's opacity depends
// only on how many sub-steps it has been inside the mask, so each pixel keeps the sub-steps at
// which it enters (and, for overlapping clock sectors, leaves) the mask, and a frame looks its
// opacity up in a table instead of repeating the sub-steps. `Step` holds a sub-step number: 16
// bits whenever the transition has fewer sub-steps, to halve what every frame reads.
template <class Step>
class CSoftMaskTransition final : public CTransitionRenderer {
public:
    CSoftMaskTransition(CSegment& s, const SoftMask& mask, int stepsPerFrame, int steps)
        : CTransitionRenderer(s),
          width(s.Width()),
          height(s.Height()),
          subSteps(stepsPerFrame),
          totalSteps(steps),
          fading(s.context.canvas.Copy(QRect(), CBitmap::ARGB32)) {
        BuildOpacityTable(mask.fade);
        PlaceEntries(mask);
    }

    void DrawFrame(int k) override {
        const int done = std::min((k + 1) * subSteps, totalSteps);
        CBitmap& canvas = segment.context.canvas;
        const CBitmap& incoming = segment.Layer().bitmap;
        for (int y = 0; y < height; ++y) {
            const RowSpan& row = rows[std::size_t(y)];
            // The canvas still holds the untouched outgoing row.
            if (row.opaque && done < row.firstEntry)
                continue;
            std::uint32_t* out = canvas.Row(y);
            const std::uint32_t* in = incoming.Row(y);
            if (done - row.lastEntry + 1 >= transparentFrom && row.shortestStay >= transparentFrom) {
                std::memcpy(out, in, std::size_t(width) * sizeof(std::uint32_t));
                continue;
            }
            const std::size_t start = std::size_t(y) * std::size_t(width);
            const Step* exit = exits.empty() ? nullptr : &exits[start];
            if (row.opaque)
                exit ? BlendRow<true, true>(out, in, fading.Row(y), &entries[start], exit, done)
                     : BlendRow<true, false>(out, in, fading.Row(y), &entries[start], exit, done);
            else
                exit ? BlendRow<false, true>(out, in, fading.Row(y), &entries[start], exit, done)
                     : BlendRow<false, false>(out, in, fading.Row(y), &entries[start], exit, done);
        }
    }

private:
    struct RowSpan {
        int firstEntry;
        int lastEntry;
        int shortestStay;  // sub-steps from entering to leaving the mask
        bool opaque;
    };

    // opacity[n]: 255 x f^n, the alpha kept after n sub-steps inside the mask, rounded once so
    // that the trail keeps decaying instead of settling where one step's rounding stops it.
    void BuildOpacityTable(float fade) {
        opacity.assign(1, 255);
        double kept = 1.0;
        for (int n = 1; n <= totalSteps && opacity.back() > 0; ++n) {
            kept *= double(fade);
            opacity.push_back(std::uint32_t(std::lround(255.0 * kept)));
        }
        transparentFrom = opacity.back() == 0 ? int(opacity.size()) - 1 : totalSteps + 1;
    }

    void PlaceEntries(const SoftMask& mask) {
        std::vector<float> travel(std::size_t(totalSteps) + 1, 0.0f);
        float edge = 0;
        for (std::size_t i = 1; i < travel.size(); ++i) {
            edge += mask.step;
            travel[i] = edge >= mask.wholeFrameFrom ? SoftMask::kNever : edge;
        }
        const std::size_t pixels = std::size_t(width) * std::size_t(height);
        entries.resize(pixels);
        // A pixel leaves the clock's mask about period / step sub-steps after it entered; when it
        // is gone by then, its exit need not be known.
        if (mask.period > 0 && mask.period / mask.step < float(transparentFrom) + 2.0f)
            exits.resize(pixels);
        rows.resize(std::size_t(height));
        const int never = totalSteps + 1;
        int shortestStay = never;
        float lastAt = 0;
        for (int y = 0; y < height; ++y) {
            const std::size_t start = std::size_t(y) * std::size_t(width);
            RowSpan row{never, 0, never, true};
            if (mask.alongX && y > 0) {
                // Every row is the first one again.
                std::copy_n(entries.begin(), width, entries.begin() + std::ptrdiff_t(start));
                if (!exits.empty())
                    std::copy_n(exits.begin(), width, exits.begin() + std::ptrdiff_t(start));
                row = rows[0];
            } else {
                for (int x = 0; x < width; ++x) {
                    // A mask along y has one coordinate per row.
                    const float at =
                        mask.alongY && x > 0 ? lastAt : mask.coordinate(float(x) + 0.5f, float(y) + 0.5f);
                    const int entry = FirstStepPast(travel, mask.step, at);
                    const int leave = exits.empty() ? never : FirstStepPast(travel, mask.step, at + mask.period);
                    lastAt = at;
                    entries[start + std::size_t(x)] = Step(entry);
                    if (!exits.empty())
                        exits[start + std::size_t(x)] = Step(leave);
                    row.firstEntry = std::min(row.firstEntry, entry);
                    row.lastEntry = std::max(row.lastEntry, entry);
                    row.shortestStay = std::min(row.shortestStay, leave - entry);
                }
            }
            const std::uint32_t* outgoing = fading.Row(y);
            row.opaque = std::all_of(outgoing, outgoing + width, [](std::uint32_t pixel) { return pixel >= 0xFF000000u; });
            rows[std::size_t(y)] = row;
            shortestStay = std::min(shortestStay, row.shortestStay);
        }
        // Pixels that are gone before they leave the mask need no exit.
        if (shortestStay >= transparentFrom)
            exits = {};
    }

    // Pixels the mask has not reached show the outgoing picture, which an opaque row's canvas
    // still holds.
    template <bool Opaque, bool Exits>
    void BlendRow(std::uint32_t* out, const std::uint32_t* in, const std::uint32_t* outgoing, const Step* entry,
                  const Step* exit, int done) const {
        for (int x = 0; x < width; ++x) {
            int inside = done - int(entry[x]) + 1;
            if constexpr (Exits)
                inside = std::min(inside, int(exit[x]) - int(entry[x]));
            if (inside <= 0) {
                if constexpr (!Opaque)
                    out[x] = PixelOps::Over(outgoing[x], in[x]);
            } else if (inside >= transparentFrom) {
                out[x] = in[x];
            } else if constexpr (Opaque) {
                out[x] = Mix(outgoing[x], in[x], opacity[std::size_t(inside)]);
            } else {
                out[x] = PixelOps::Over(PixelOps::ByteMul(outgoing[x], opacity[std::size_t(inside)]), in[x]);
            }
        }
    }

    int width, height;
    int subSteps;
    int totalSteps;
    CBitmap fading;  // the outgoing picture as the canvas held it, at full opacity
    std::vector<std::uint32_t> opacity;
    int transparentFrom = 0;  // sub-steps inside after which a pixel is gone
    std::vector<Step> entries;  // per pixel: the sub-step at which it enters the mask
    std::vector<Step> exits;    // per pixel: the sub-step at which it leaves again (clock only)
    std::vector<RowSpan> rows;
};

std::unique_ptr<CTransitionRenderer> Make(CSegment& segment, int typeId) {
    const CTransitionSetting& setting = segment.setting;
    const SoftMask mask = SoftMaskOf(typeId, setting.Param(0), setting.Param(1), segment.Width(), segment.Height(),
                                     segment.Frames());
    const int subSteps = std::max(mask.subSteps, 1);
    const int totalSteps = subSteps * std::max(segment.Frames(), 1);
    if (totalSteps < std::numeric_limits<std::uint16_t>::max())
        return std::make_unique<CSoftMaskTransition<std::uint16_t>>(segment, mask, subSteps, totalSteps);
    return std::make_unique<CSoftMaskTransition<int>>(segment, mask, subSteps, totalSteps);
}

}  // namespace

SoftMask SoftMaskOf(int typeId, int param0, int param1, int width, int height, int frames) {
    const float W = float(std::max(width, 1)), H = float(std::max(height, 1)), T = float(std::max(frames, 1));
    const int fadeWidth = std::max(param1, 1);
    switch (typeId) {
        case TRANSITION_DIAGONAL_SWEEP: return DiagonalSweep(param0, fadeWidth, W, H, T);
        case TRANSITION_SHUTTER: return Shutter(param0, fadeWidth, W, H, T);
        case TRANSITION_CIRCLE: return Circle(param0, fadeWidth, W, H, T);
        case TRANSITION_CLOCK: return Clock(param0, param1 != 0, W, H, T);
        default: return Sweep(param0, fadeWidth, W, H, T);
    }
}

std::unique_ptr<CTransitionRenderer> MakeSweepTransition(CSegment& segment) {
    return Make(segment, TRANSITION_SWEEP);
}

std::unique_ptr<CTransitionRenderer> MakeDiagonalSweepTransition(CSegment& segment) {
    return Make(segment, TRANSITION_DIAGONAL_SWEEP);
}

std::unique_ptr<CTransitionRenderer> MakeShutterTransition(CSegment& segment) {
    return Make(segment, TRANSITION_SHUTTER);
}

std::unique_ptr<CTransitionRenderer> MakeCircleTransition(CSegment& segment) {
    return Make(segment, TRANSITION_CIRCLE);
}

std::unique_ptr<CTransitionRenderer> MakeClockTransition(CSegment& segment) {
    return Make(segment, TRANSITION_CLOCK);
}
