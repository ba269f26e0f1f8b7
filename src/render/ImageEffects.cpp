/*
 * Computes and applies the motion of one picture on its layer over a segment: a pan, a zoom in or
 * out (two of which also rotate), or no motion. A table indexed by effect id gives each effect's
 * rule. SetupMotion turns that rule, the picture's size and the layer's frame size into a prepared
 * size, a starting rectangle and per-frame steps, all stored on the layer. StepEffect and
 * JumpEffect then move that rectangle by one step or by many and redraw the layer's bitmap, so
 * SetupMotion has to run for the same id before either of them.
 */
#include "render/ImageEffects.h"

#include <QRectF>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "model/ImageEffect.h"
#include "render/CPictureLayer.h"

namespace {

// Chooses how Advance changes the rectangle: a pan moves it, a zoom grows or shrinks it about an
// anchor, and Still leaves it alone.
enum class Family { Pan, ZoomIn, ZoomOut, Still };
// Where a pan starts along one axis when the picture overlaps the frame: at 0, at the full
// difference (the far edge aligned) or at half of it.
enum class Start { Zero, Full, Half };

// One row of kRules. Only the fields of its family are read: start and sign for pans, anchor,
// origin and turn for zooms.
struct EffectRule {
    Family family;
    Start startX, startY;  // pans
    int signX, signY;      // pans: direction of the steps
    float anchorX, anchorY;  // zooms: the fixed point of the rectangle, as fractions of its size
    float originX, originY;  // zooms: where the rectangle starts, as fractions of the free space
    float turn;              // rotating zooms: degrees over the whole segment
};

// The sign makes a pan travel away from its start edge. From Zero (x 0) with sign -1 the rectangle
// goes to x dx; from Full (x dx, negative when the picture overhangs) with sign +1 it goes back to
// 0. A Half start with sign 0 stays centred on that axis.
constexpr EffectRule Pan(Start x, Start y, int signX, int signY) {
    return {Family::Pan, x, y, signX, signY, 0, 0, 0, 0, 0};
}
// The origin equals the anchor, so the rectangle starts against the edge or corner that Advance
// then keeps fixed.
constexpr EffectRule Zoom(Family family, float anchorX, float anchorY) {
    return {family, Start::Zero, Start::Zero, 0, 0, anchorX, anchorY, anchorX, anchorY, 0};
}
// The rotating zooms start centred and then keep the bottom-right corner fixed.
constexpr EffectRule RotatingZoom(Family family, float turn) {
    return {family, Start::Zero, Start::Zero, 0, 0, 1, 1, 0.5f, 0.5f, turn};
}

// The position in this table is the effect id, so the order of the rows must follow the ids. The
// last row is the one used for EFFECT_NONE and for any unknown id.
constexpr std::array<EffectRule, EFFECT_NONE + 1> kRules{{
    Pan(Start::Zero, Start::Half, -1, 0),   // left to right
    Pan(Start::Full, Start::Half, 1, 0),    // right to left
    Pan(Start::Zero, Start::Full, -1, 1),   // lower left to upper right
    Pan(Start::Full, Start::Zero, 1, -1),   // upper right to lower left
    Pan(Start::Zero, Start::Zero, -1, -1),  // upper left to lower right
    Pan(Start::Full, Start::Full, 1, 1),    // lower right to upper left
    Pan(Start::Half, Start::Zero, 0, -1),   // top to bottom
    Pan(Start::Half, Start::Full, 0, 1),    // bottom to top
    Zoom(Family::ZoomIn, 0.5f, 0.5f),
    Zoom(Family::ZoomIn, 0, 0),
    Zoom(Family::ZoomIn, 1, 0),
    Zoom(Family::ZoomIn, 0, 1),
    Zoom(Family::ZoomIn, 1, 1),
    Zoom(Family::ZoomOut, 0.5f, 0.5f),
    Zoom(Family::ZoomOut, 0, 0),
    Zoom(Family::ZoomOut, 1, 0),
    Zoom(Family::ZoomOut, 0, 1),
    Zoom(Family::ZoomOut, 1, 1),
    RotatingZoom(Family::ZoomIn, 30),
    RotatingZoom(Family::ZoomOut, -30),
    {Family::Still, Start::Zero, Start::Zero, 0, 0, 0, 0, 0, 0, 0},
}};

bool HasRule(int effectId) {
    return effectId >= 0 && effectId <= EFFECT_NONE;
}

// An id the table does not know (a random choice that was never resolved) moves nothing: the
// layer keeps its rectangle.
const EffectRule& RuleOf(int effectId) {
    return kRules[HasRule(effectId) ? effectId : EFFECT_NONE];
}

// Integer division rounds toward zero, so Half(-5) is -2, not -3.
int Half(int value) {
    return value / 2;
}

float StartOf(Start start, int difference) {
    switch (start) {
    case Start::Zero: return 0;
    case Start::Full: return float(difference);
    case Start::Half: return float(Half(difference));
    }
    // Reached only for a value outside the enum.
    return 0;
}

// s multiplies the step, which lets JumpEffect cover many frames in one call. For a zoom, the size
// grows by the step while the position moves back by step times anchor, so the anchor point stays
// put. With anchorX 1 and a step of 4, x drops by 4 and the width grows by 4, leaving the right
// edge where it was.
void Advance(CPictureLayer& layer, const EffectRule& rule, float s) {
    switch (rule.family) {
    case Family::Pan:
        layer.rectX += s * layer.stepX;
        layer.rectY += s * layer.stepY;
        break;
    case Family::ZoomIn:
    case Family::ZoomOut:
        layer.rectX -= s * layer.stepX * rule.anchorX;
        layer.rectY -= s * layer.stepY * rule.anchorY;
        layer.rectWidth += s * layer.stepX;
        layer.rectHeight += s * layer.stepY;
        break;
    case Family::Still:
        break;
    }
}

// Clears the bitmap to the background where the rectangle does not surely cover it.
void ClearAround(CPictureLayer& layer, const QRectF& rect, std::uint32_t background) {
    // Rounding left and top up, and right and bottom down, leaves uncleared only the pixels the
    // rectangle covers completely. A rectangle from 10.3 to 100.7 skips columns 11 to 99, and the
    // partly covered edge columns are cleared. The clamps keep right at or after left, and bottom
    // at or after top.
    const int w = layer.bitmap.Width(), h = layer.bitmap.Height();
    const int left = std::clamp(int(std::ceil(rect.left())), 0, w);
    const int right = std::clamp(int(std::floor(rect.right())), left, w);
    const int top = std::clamp(int(std::ceil(rect.top())), 0, h);
    const int bottom = std::clamp(int(std::floor(rect.bottom())), top, h);
    if (left >= right || top >= bottom) {
        layer.graphics.Clear(background);
        return;
    }
    // The direct row fill forces the top byte to 0xFF.
    const std::uint32_t pixel = background | 0xFF000000u;
    for (int y = 0; y < h; ++y) {
        std::uint32_t* row = layer.bitmap.Row(y);
        if (y < top || y >= bottom) {
            std::fill(row, row + w, pixel);
        } else {
            std::fill(row, row + left, pixel);
            std::fill(row + right, row + w, pixel);
        }
    }
}

// A rotated rectangle can uncover any part of the frame, so a rotating zoom clears the whole
// bitmap. The transform is then reset so that later draws are not rotated.
void Draw(CPictureLayer& layer, const EffectRule& rule, float angle, std::uint32_t background) {
    const QRectF rect(layer.rectX, layer.rectY, layer.rectWidth, layer.rectHeight);
    if (rule.turn == 0) {
        ClearAround(layer, rect, background);
        layer.graphics.DrawImage(layer.prepared, rect);
        return;
    }
    layer.graphics.Clear(background);
    layer.graphics.RotateAbout(angle, QPointF(Half(layer.frameWidth), Half(layer.frameHeight)));
    layer.graphics.DrawImage(layer.prepared, rect);
    layer.graphics.ResetTransform();
}

}  // namespace

// The steps are zeroed first, so an unknown id leaves a layer that StepEffect redraws without
// moving it. Zero or negative sizes give a 0 x 0 prepared size and an empty rectangle, which
// PrepareLayer relies on for unreadable pictures.
void SetupMotion(int effectId, CPictureLayer& layer, int frames, int pictureWidth, int pictureHeight) {
    layer.stepX = layer.stepY = layer.stepAngle = 0;
    if (!HasRule(effectId))
        return;
    const EffectRule& rule = RuleOf(effectId);
    const int W = layer.frameWidth, H = layer.frameHeight;
    if (pictureWidth <= 0 || pictureHeight <= 0 || W <= 0 || H <= 0) {
        layer.preparedWidth = layer.preparedHeight = 0;
        layer.rectX = layer.rectY = layer.rectWidth = layer.rectHeight = 0;
        return;
    }
    // Clamping frames to at least 1 keeps the divisions below from dividing by zero.
    const int N = std::max(frames, 1);
    const float a = float(pictureHeight) / float(pictureWidth);
    // taller is true when the picture is taller than the frame relative to its width, so height
    // decides the fit. For a pan, the fitted axis gets 5% extra so there is room to move. Example:
    // frame 1280 x 720, picture 4000 x 2000, a = 0.5, not taller: pw 1344, ph 672, dx -64, dy 48.
    const bool taller = float(H) / float(W) < a;
    int pw, ph;
    if (rule.family == Family::Pan) {
        if (taller) {
            ph = int(float(H) * 1.05f);
            pw = int(float(ph) / a);
        } else {
            pw = int(float(W) * 1.05f);
            ph = int(float(pw) * a);
        }
    } else if (taller) {
        ph = H;
        pw = int(float(H) / a);
    } else {
        pw = W;
        ph = int(float(W) * a);
    }
    // A picture smaller than the target on either axis keeps its own size, so it is never scaled
    // up.
    if (pictureHeight < ph || pictureWidth < pw) {
        pw = pictureWidth;
        ph = pictureHeight;
    }
    layer.preparedWidth = pw;
    layer.preparedHeight = ph;
    layer.rectWidth = float(pw);
    layer.rectHeight = float(ph);
    const int dx = W - pw, dy = H - ph;
    switch (rule.family) {
    case Family::Pan:
        // In the example, left to right starts at x 0, y Half(48) = 24, and moves by -64/N per
        // frame to x -64.
        if (dx > 0) {
            layer.rectX = float(Half(dx));
            layer.rectY = float(Half(dy));
        } else {
            layer.rectX = StartOf(rule.startX, dx);
            layer.rectY = StartOf(rule.startY, dy);
        }
        layer.stepX = float(rule.signX) * float(std::abs(dx)) / float(N);
        layer.stepY = float(rule.signY) * float(std::abs(dy)) / float(N);
        return;
    case Family::ZoomIn:
        layer.stepX = float(pw) * 0.25f / float(N);
        layer.stepY = float(ph) * 0.25f / float(N);
        break;
    // A zoom out is prepared at 1.25 times the size and shrinks by a quarter of the base size over
    // N frames, ending at pw x ph.
    case Family::ZoomOut:
        layer.stepX = -float(pw) * 0.25f / float(N);
        layer.stepY = -float(ph) * 0.25f / float(N);
        layer.preparedWidth = int(float(pw) * 1.25f);
        layer.preparedHeight = int(float(ph) * 1.25f);
        layer.rectWidth = float(layer.preparedWidth);
        layer.rectHeight = float(layer.preparedHeight);
        break;
    case Family::Still:
        layer.rectX = float(Half(dx));
        layer.rectY = float(Half(dy));
        return;
    }
    // Only zooms reach this point. The free space is negative for a zoom out, so an origin of 0.5
    // centres the overhang.
    layer.stepAngle = rule.turn / float(N);
    layer.rectX = (float(W) - layer.rectWidth) * rule.originX;
    layer.rectY = (float(H) - layer.rectHeight) * rule.originY;
}

// The angle is computed from frameIndex rather than added up, so the caller's counter must start
// at 0 with the segment.
void StepEffect(CPictureLayer& layer, int frameIndex, int effectId, std::uint32_t background) {
    const EffectRule& rule = RuleOf(effectId);
    Advance(layer, rule, 1.0f);
    Draw(layer, rule, float(frameIndex) * layer.stepAngle, background);
}

// Gives the rectangle and angle it would have after frameCount calls to StepEffect. RenderSegment
// uses this for transitions that keep the incoming picture still.
void JumpEffect(CPictureLayer& layer, int frameCount, int effectId, std::uint32_t background) {
    const EffectRule& rule = RuleOf(effectId);
    Advance(layer, rule, float(frameCount));
    Draw(layer, rule, float(frameCount) * layer.stepAngle, background);
}
