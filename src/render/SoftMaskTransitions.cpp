#include "render/SoftMaskTransitions.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "gfx/PixelOps.h"
#include "model/CTransitionSetting.h"
#include "model/TransitionType.h"

namespace {

// The opacity a pixel keeps once the edge is one fade length past it.
constexpr float kTrailOpacity = 0.2f;
constexpr int kSmoothClockSubSteps = 5;
// A smooth clock sweeps this much more than its share of the turn, so the trail ends opaque-free.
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
        const float degrees = std::atan2(y - H * 0.5f, x - W * 0.5f) * (180.0f / std::numbers::pi_v<float>);
        return std::fmod(degrees + 450.0f, share);  // from the start of the sector it lies in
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

// The outgoing picture fading behind the mask over the incoming layer. A pixel's opacity depends
// only on how many sub-steps it has been inside the mask, so each pixel keeps the sub-steps at
// which it enters (and, for overlapping clock sectors, leaves) the mask, and a frame looks its
// opacity up in a table instead of repeating the sub-steps.
class CSoftMaskTransition final : public CTransitionRenderer {
public:
    CSoftMaskTransition(CSegment& s, const SoftMask& mask)
        : CTransitionRenderer(s),
          width(s.Width()),
          height(s.Height()),
          subSteps(std::max(mask.subSteps, 1)),
          totalSteps(subSteps * std::max(s.Frames(), 1)),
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
            if (exits.empty())
                BlendRow<false>(out, in, fading.Row(y), &entries[start], nullptr, done);
            else
                BlendRow<true>(out, in, fading.Row(y), &entries[start], &exits[start], done);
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
        if (mask.period > 0)
            exits.resize(pixels);
        rows.resize(std::size_t(height));
        const int never = totalSteps + 1;
        for (int y = 0; y < height; ++y) {
            RowSpan row{never, 0, never, true};
            const std::uint32_t* outgoing = fading.Row(y);
            for (int x = 0; x < width; ++x) {
                const std::size_t i = std::size_t(y) * std::size_t(width) + std::size_t(x);
                const float at = mask.coordinate(float(x) + 0.5f, float(y) + 0.5f);
                entries[i] = FirstStepPast(travel, mask.step, at);
                const int leave = exits.empty() ? never : FirstStepPast(travel, mask.step, at + mask.period);
                if (!exits.empty())
                    exits[i] = leave;
                row.firstEntry = std::min(row.firstEntry, entries[i]);
                row.lastEntry = std::max(row.lastEntry, entries[i]);
                row.shortestStay = std::min(row.shortestStay, leave - entries[i]);
                row.opaque = row.opaque && (outgoing[x] >> 24) == 255;
            }
            rows[std::size_t(y)] = row;
        }
    }

    template <bool Exits>
    void BlendRow(std::uint32_t* out, const std::uint32_t* in, const std::uint32_t* outgoing, const int* entry,
                  const int* exit, int done) const {
        for (int x = 0; x < width; ++x) {
            const int inside = (Exits ? std::min(done, exit[x] - 1) : done) - entry[x] + 1;
            if (inside <= 0)
                out[x] = PixelOps::Over(outgoing[x], in[x]);
            else if (inside >= transparentFrom)
                out[x] = in[x];
            else
                out[x] = PixelOps::Over(PixelOps::ByteMul(outgoing[x], opacity[std::size_t(inside)]), in[x]);
        }
    }

    int width, height;
    int subSteps;
    int totalSteps;
    CBitmap fading;  // the outgoing picture as the canvas held it, at full opacity
    std::vector<std::uint32_t> opacity;
    int transparentFrom = 0;  // sub-steps inside after which a pixel is gone
    std::vector<int> entries;  // per pixel: the sub-step at which it enters the mask
    std::vector<int> exits;    // per pixel: the sub-step at which it leaves again (clock only)
    std::vector<RowSpan> rows;
};

std::unique_ptr<CTransitionRenderer> Make(CSegment& segment, int typeId) {
    const CTransitionSetting& setting = segment.setting;
    const SoftMask mask = SoftMaskOf(typeId, setting.Param(0), setting.Param(1), segment.Width(), segment.Height(),
                                     segment.Frames());
    return std::make_unique<CSoftMaskTransition>(segment, mask);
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
