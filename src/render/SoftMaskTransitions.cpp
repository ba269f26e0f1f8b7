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

// alpha x f rounded to the nearest 8-bit value; the product is exact in double.
std::uint32_t Faded(std::uint32_t alpha, float fade) {
    return std::uint32_t(std::lround(double(alpha) * double(fade)));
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

// Mix with one alpha over a run of pixels, channel by channel in 16 bits so that it vectorises.
void MixRun(std::uint32_t* __restrict out, const std::uint32_t* __restrict p, const std::uint32_t* __restrict q,
            int count, std::uint32_t a) {
    auto* target = reinterpret_cast<std::uint8_t*>(out);
    const auto* first = reinterpret_cast<const std::uint8_t*>(p);
    const auto* second = reinterpret_cast<const std::uint8_t*>(q);
    const auto weight = std::uint16_t(a), rest = std::uint16_t(255 - a);
    for (int i = 0; i < 4 * count; ++i) {
        const auto v = std::uint16_t(first[i] * weight + second[i] * rest);
        target[i] = std::uint8_t(std::uint16_t(v + (v >> 8) + 0x80u) >> 8);
    }
}

// The outgoing picture fading behind the mask over the incoming layer. A pixel's opacity depends
// only on its start alpha and on how many sub-steps it has been inside the mask, so each pixel
// keeps the sub-steps at which it enters (and, for overlapping clock sectors, leaves) the mask, and
// a frame looks its opacity up in a table instead of repeating the sub-steps. `Step` holds a
// sub-step number: 16 bits whenever the transition has fewer sub-steps, to halve what every frame
// reads.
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
        if (!std::all_of(blocks.begin(), blocks.end(), [](const Block& block) { return block.opaque; }))
            BuildAlphaTables(mask.fade);
    }

    void DrawFrame(int k) override {
        const int done = std::min((k + 1) * subSteps, totalSteps);
        CBitmap& canvas = segment.context.canvas;
        const CBitmap& incoming = segment.Layer().bitmap;
        for (int y = 0; y < height; ++y) {
            std::uint32_t* out = canvas.Row(y);
            const std::uint32_t* in = incoming.Row(y);
            const std::uint32_t* outgoing = fading.Row(y);
            const std::size_t start = std::size_t(y) * std::size_t(width);
            const Block* block = &blocks[std::size_t(y) * std::size_t(blocksPerRow)];
            for (int x = 0; x < width; x += kBlockPixels, ++block) {
                const int count = std::min(kBlockPixels, width - x);
                // The canvas still holds the untouched outgoing pixels.
                if (block->opaque && done < block->firstEntry)
                    continue;
                if (done - block->lastEntry + 1 >= settledFrom && block->shortestStay >= settledFrom) {
                    // Every pixel of the block has settled.
                    if (settled == 0) {
                        std::memcpy(out + x, in + x, std::size_t(count) * sizeof(std::uint32_t));
                        continue;
                    }
                    if (block->opaque) {
                        MixRun(out + x, outgoing + x, in + x, count, settled);
                        continue;
                    }
                }
                const Step* entry = &entries[start + std::size_t(x)];
                const Step* exit = exits.empty() ? nullptr : &exits[start + std::size_t(x)];
                if (block->opaque)
                    exit ? BlendRun<true, true>(out + x, in + x, outgoing + x, entry, exit, count, done)
                         : BlendRun<true, false>(out + x, in + x, outgoing + x, entry, exit, count, done);
                else
                    exit ? BlendRun<false, true>(out + x, in + x, outgoing + x, entry, exit, count, done)
                         : BlendRun<false, false>(out + x, in + x, outgoing + x, entry, exit, count, done);
            }
        }
    }

private:
    // Frames are drawn in blocks of pixels of one row, so that blocks the mask has not reached, or
    // whose pixels have all settled, take a short way.
    static constexpr int kBlockPixels = 64;

    struct Block {
        int firstEntry;
        int lastEntry;
        int shortestStay;  // sub-steps from entering to leaving the mask
        bool opaque;
    };

    // opacity[n]: the alpha an opaque pixel keeps after n sub-steps inside the mask, rounded to
    // 8 bits at every sub-step. The rounding stops the decay where one more step would change the
    // alpha by less than half a unit, so the table ends where it settles.
    void BuildOpacityTable(float fade) {
        opacity.assign(1, 255);
        for (int n = 1; n <= totalSteps; ++n) {
            const std::uint32_t next = Faded(opacity.back(), fade);
            if (next == opacity.back())
                break;
            opacity.push_back(next);
        }
        settledFrom = int(opacity.size()) - 1;
        settled = opacity.back();
    }

    // alphaAfter[a x (settledFrom + 1) + n] for a start alpha a. A smaller start never settles
    // later than 255: every alpha the decay from 255 settles at, and all below it, stay put.
    void BuildAlphaTables(float fade) {
        const std::size_t length = std::size_t(settledFrom) + 1;
        alphaAfter.resize(256 * length);
        for (std::uint32_t start = 0; start < 256; ++start) {
            std::uint8_t* kept = &alphaAfter[start * length];
            kept[0] = std::uint8_t(start);
            for (std::size_t n = 1; n < length; ++n)
                kept[n] = std::uint8_t(Faded(kept[n - 1], fade));
        }
    }

    // A premultiplied outgoing pixel after n sub-steps inside the mask: its alpha from the table of
    // its start alpha, its colour unchanged.
    std::uint32_t FadedPixel(std::uint32_t pixel, int n) const {
        const std::uint32_t start = pixel >> 24;
        if (start == 255)
            return PixelOps::ByteMul(pixel, opacity[std::size_t(n)]);
        const std::uint32_t alpha = alphaAfter[start * (std::size_t(settledFrom) + 1) + std::size_t(n)];
        if (alpha == start)
            return pixel;
        // Premultiplied channels keep their share of the alpha.
        const auto channel = [&](int shift) {
            return (((pixel >> shift) & 0xFFu) * alpha + start / 2) / start << shift;
        };
        return alpha << 24 | channel(16) | channel(8) | channel(0);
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
        // has settled by then, its exit need not be known.
        if (mask.period > 0 && mask.period / mask.step < float(settledFrom) + 2.0f)
            exits.resize(pixels);
        blocksPerRow = (width + kBlockPixels - 1) / kBlockPixels;
        blocks.reserve(std::size_t(blocksPerRow) * std::size_t(height));
        const int never = totalSteps + 1;
        float lastAt = 0;
        for (int y = 0; y < height; ++y) {
            const std::size_t start = std::size_t(y) * std::size_t(width);
            if (mask.alongX && y > 0) {
                // Every row is the first one again.
                std::copy_n(entries.begin(), width, entries.begin() + std::ptrdiff_t(start));
                if (!exits.empty())
                    std::copy_n(exits.begin(), width, exits.begin() + std::ptrdiff_t(start));
            } else {
                for (int x = 0; x < width; ++x) {
                    // A mask along y has one coordinate per row.
                    const float at =
                        mask.alongY && x > 0 ? lastAt : mask.coordinate(float(x) + 0.5f, float(y) + 0.5f);
                    lastAt = at;
                    entries[start + std::size_t(x)] = Step(FirstStepPast(travel, mask.step, at));
                    if (!exits.empty())
                        exits[start + std::size_t(x)] = Step(FirstStepPast(travel, mask.step, at + mask.period));
                }
            }
            const std::uint32_t* outgoing = fading.Row(y);
            for (int x0 = 0; x0 < width; x0 += kBlockPixels) {
                Block block{never, 0, never, true};
                for (int x = x0; x < std::min(width, x0 + kBlockPixels); ++x) {
                    const int entry = int(entries[start + std::size_t(x)]);
                    const int leave = exits.empty() ? never : int(exits[start + std::size_t(x)]);
                    block.firstEntry = std::min(block.firstEntry, entry);
                    block.lastEntry = std::max(block.lastEntry, entry);
                    block.shortestStay = std::min(block.shortestStay, leave - entry);
                    block.opaque = block.opaque && outgoing[x] >= 0xFF000000u;
                }
                blocks.push_back(block);
            }
        }
        const int shortestStay =
            std::min_element(blocks.begin(), blocks.end(), [](const Block& a, const Block& b) {
                return a.shortestStay < b.shortestStay;
            })->shortestStay;
        // Pixels that settle before they leave the mask need no exit.
        if (shortestStay >= settledFrom)
            exits = {};
    }

    // Pixels the mask has not reached show the outgoing picture, which an opaque block's canvas
    // still holds.
    template <bool Opaque, bool Exits>
    void BlendRun(std::uint32_t* out, const std::uint32_t* in, const std::uint32_t* outgoing, const Step* entry,
                  const Step* exit, int count, int done) const {
        for (int x = 0; x < count; ++x) {
            int inside = done - int(entry[x]) + 1;
            if constexpr (Exits)
                inside = std::min(inside, int(exit[x]) - int(entry[x]));
            if (inside <= 0) {
                if constexpr (!Opaque)
                    out[x] = PixelOps::Over(outgoing[x], in[x]);
                continue;
            }
            const int n = std::min(inside, settledFrom);
            if constexpr (Opaque) {
                const std::uint32_t alpha = opacity[std::size_t(n)];
                out[x] = alpha == 0 ? in[x] : Mix(outgoing[x], in[x], alpha);
            } else {
                out[x] = PixelOps::Over(FadedPixel(outgoing[x], n), in[x]);
            }
        }
    }

    int width, height;
    int subSteps;
    int totalSteps;
    CBitmap fading;  // the outgoing picture as the canvas held it, at full opacity
    std::vector<std::uint32_t> opacity;
    int settledFrom = 0;        // sub-steps inside from which the alpha no longer changes
    std::uint32_t settled = 0;  // the alpha an opaque pixel settles at
    std::vector<std::uint8_t> alphaAfter;  // per start alpha; only when some pixels are not opaque
    std::vector<Step> entries;  // per pixel: the sub-step at which it enters the mask
    std::vector<Step> exits;    // per pixel: the sub-step at which it leaves again (clock only)
    int blocksPerRow = 0;
    std::vector<Block> blocks;  // row by row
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
