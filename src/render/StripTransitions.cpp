/*
 * Renders five transitions (flip, fly, rotate in, cube fly and twist) by cutting the outgoing and
 * incoming pictures into one-pixel rows or columns and drawing them as a trapezoid that narrows
 * toward one edge, so the picture seems turned in space. Each renderer owns a motion struct that
 * holds corner or edge positions and their per-frame steps. DrawFrame calls the motion's Step
 * first, repaints the canvas with the background or a whole picture, and then draws the faces the
 * motion reports through CStripImage. Positions accumulate from frame to frame, and two-phase
 * motions switch to new steps only when k equals firstFrames, so each frame index must be stepped
 * once and in order. The strip cuts of each picture are made on first use and kept for the rest of
 * the transition.
 */
#include "render/StripTransitions.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "model/CTransitionSetting.h"
#include "render/CStripImage.h"

namespace {

// The float just below 0.2 that sets how far Rotate in's far edge starts from the frame's height.
constexpr float kRotateInFarEdge = 0.199999988f;

// Moves each corner by its own step. It is called once per frame, so the positions are running
// totals.
void Advance(StripCorners& corners, const StripCorners& steps) {
    for (std::size_t i = 0; i < corners.size(); ++i) {
        corners[i].x += steps[i].x;
        corners[i].y += steps[i].y;
    }
}

// Steps that cover the given distances over `frames` frames.
StripCorners Spread(const StripCorners& distances, int frames) {
    // A zero or negative frame count gives all-zero steps, so nothing moves and nothing is divided
    // by zero. For example, a distance of 320 over 10 frames gives 32 per frame.
    StripCorners steps{};
    if (frames <= 0)
        return steps;
    for (std::size_t i = 0; i < steps.size(); ++i)
        steps[i] = {distances[i].x / float(frames), distances[i].y / float(frames)};
    return steps;
}

// Corners are listed in CORNER_TL, TR, BL, BR order to match StripCornerIndex.
StripCorners FrameCorners(float W, float H) {
    return {{{0, 0}, {W, 0}, {0, H}, {W, H}}};
}

// up(x): x truncated toward zero, plus 1 when it is not whole, kept within the frame's columns.
int Up(float x, int width) {
    // Examples: 3.2 gives 4 and 3.0 gives 3. For -1.5, int gives -1, which is not whole, so it
    // becomes 0. With width 100, 120.7 gives 121, which is clamped to 100.
    int whole = int(x);
    if (float(whole) != x)
        ++whole;
    return std::clamp(whole, 0, width);
}

// A plain colour as the target format stores it.
std::uint32_t Stored(const CBitmap& target, std::uint32_t argb) {
    // RGB24 has no alpha channel, so the colour is forced opaque. Other formats get the
    // premultiplied form that qPremultiply produces.
    return target.PixelFormat() == CBitmap::RGB24 ? argb | 0xFF000000u : qPremultiply(argb);
}

// An opaque frame-sized picture drawn at (0, 0) replaces what it covers.
void CopyPicture(CBitmap& target, const CBitmap& picture) {
    // Only the region the two bitmaps share is copied, one row at a time. Target rows or columns
    // beyond the picture keep what they held.
    const int width = std::min(target.Width(), picture.Width());
    const int height = std::min(target.Height(), picture.Height());
    for (int y = 0; y < height; ++y)
        std::copy_n(picture.Row(y), width, target.Row(y));
}

// Shared base of the five renderers. It holds the strip direction and a frame-sized CStripImage,
// built with the given clear value, that every face is drawn through.
class CStripTransition : public CTransitionRenderer {
public:
    CStripTransition(CSegment& s, StripCut stripCut, std::uint32_t clear)
        : CTransitionRenderer(s), cut(stripCut), strips(s.Width(), s.Height(), stripCut, clear) {}

protected:
    CBitmap& Canvas() { return segment.context.canvas; }
    const CBitmap& Incoming() const { return segment.Layer().bitmap; }
    // Needed by renderers whose faces cover only part of the frame, so the previous frame does not
    // show around them.
    void ClearCanvas() { Canvas().Fill(segment.background); }

    // The pictures cut into strips when first needed: the incoming one is still by then.
    const CPictureStrips& OutgoingStrips() {
        // The optional stays filled once emplaced, so later frames reuse the same cut.
        if (!outgoingStrips)
            outgoingStrips.emplace(segment.outgoing, cut);
        return *outgoingStrips;
    }
    const CPictureStrips& IncomingStrips() {
        if (!incomingStrips)
            incomingStrips.emplace(Incoming(), cut);
        return *incomingStrips;
    }

    // SetTrapezoid must come before DrawInto, because the strip image holds one shape at a time
    // and is reshaped for each face.
    void Draw(const CPictureStrips& picture, const StripFace& face) {
        strips.SetTrapezoid(picture, face.inset, face.longEdgeFirst);
        strips.DrawInto(Canvas(), face.box);
    }

    StripCut cut;
    CStripImage strips;

private:
    // Each stays empty until the first frame that needs that picture.
    std::optional<CPictureStrips> outgoingStrips, incomingStrips;
};

// Parameter 1 turns the picture about the horizontal centre line, so it is cut into rows; any
// other value cuts columns. The clear colour is the background forced opaque.
class CFlipTransition final : public CStripTransition {
public:
    explicit CFlipTransition(CSegment& s)
        : CStripTransition(s, s.setting.Param(0) == 1 ? StripCut::Rows : StripCut::Columns,
                           s.background | 0xFF000000u),
          motion(s.setting.Param(0), s.Width(), s.Height(), s.Frames()) {}

    bool MovesIncoming() const override { return false; }

    // Step runs before ShowsIncoming is read, so the frame at k == firstFrames is already the
    // first one drawn from the incoming strips.
    void DrawFrame(int k) override {
        motion.Step(k);
        ClearCanvas();
        Draw(motion.ShowsIncoming() ? IncomingStrips() : OutgoingStrips(), motion.Face());
    }

private:
    FlipMotion motion;
};

// Direction 1 flies the outgoing picture away over the incoming one, which moves meanwhile.
class CFlyTransition final : public CStripTransition {
public:
    // Always cut into rows, because this motion only changes the horizontal extent of each row.
    explicit CFlyTransition(CSegment& s)
        : CStripTransition(s, StripCut::Rows, 0),
          motion(s.setting.Param(0), s.Width(), s.Height(), s.Frames()) {}

    bool MovesIncoming() const override { return motion.flyOut; }

    void DrawFrame(int k) override {
        motion.Step(k);
        // The picture that is not flying is copied whole as the backdrop, and the flying face is
        // drawn over it. With fly out, the backdrop is the incoming picture.
        CopyPicture(Canvas(), motion.flyOut ? Incoming() : segment.outgoing);
        Draw(motion.flyOut ? OutgoingStrips() : IncomingStrips(), motion.Face());
    }

private:
    FlyMotion motion;
};

// A single-phase motion, so DrawFrame ignores the frame index and Step needs none.
class CRotateInTransition final : public CStripTransition {
public:
    explicit CRotateInTransition(CSegment& s)
        : CStripTransition(s, StripCut::Columns, 0),
          motion(s.setting.Param(0), s.Width(), s.Height(), s.Frames()) {}

    bool MovesIncoming() const override { return false; }

    void DrawFrame(int) override {
        motion.Step();
        CopyPicture(Canvas(), segment.outgoing);
        Draw(IncomingStrips(), motion.Face());
    }

private:
    RotateInMotion motion;
};

// Directions 2 and 3 cut columns and any other value cuts rows. This agrees with CubeFlyMotion,
// which clamps the direction to 0–3 and treats 2 and 3 as columns.
class CCubeFlyTransition final : public CStripTransition {
public:
    explicit CCubeFlyTransition(CSegment& s)
        : CStripTransition(s, s.setting.Param(0) >= 2 ? StripCut::Columns : StripCut::Rows,
                           s.background | 0xFF000000u),
          motion(s.setting.Param(0), s.Width(), s.Height(), s.Frames()) {}

    bool MovesIncoming() const override { return false; }

    // The incoming face is drawn second, so where the two boxes overlap it covers the outgoing
    // one.
    void DrawFrame(int k) override {
        motion.Step(k);
        ClearCanvas();
        // A face whose box has no extent left is not drawn.
        Draw(OutgoingStrips(), motion.Outgoing());
        Draw(IncomingStrips(), motion.Incoming());
    }

private:
    CubeFlyMotion motion;
};

// Each column is set separately every frame and the whole image is written out. No canvas clear is
// needed, and the clear value is the background in the canvas's own storage form.
class CTwistTransition final : public CStripTransition {
public:
    explicit CTwistTransition(CSegment& s)
        : CStripTransition(s, StripCut::Columns, Stored(s.context.canvas, s.background)),
          motion(s.setting.Param(0), s.Width(), s.Height(), s.Frames()) {}

    bool MovesIncoming() const override { return false; }

    void DrawFrame(int) override {
        motion.Step();
        const int width = segment.Width();
        const float height = float(segment.Height());
        // Uses integer halving, so a height of 481 puts the middle at 240.
        const float middle = float(segment.Height() / 2);
        for (int m = 0; m < width; ++m) {
            const bool nearSide = m < motion.pinchColumn;
            // Left to right, columns before pinchColumn show the incoming picture. Right to left,
            // they show the outgoing one.
            const bool incoming = nearSide != motion.rightToLeft;
            const CPictureStrips& picture = incoming ? IncomingStrips() : OutgoingStrips();
            // Only columns inside the pinch window [low, high) are shortened and centred
            // vertically. Columns outside it keep the full frame height.
            if (m >= motion.low && m < motion.high) {
                const float length = motion.ColumnHeight(m);
                strips.SetStrip(m, picture, middle - length / 2, length);
            } else {
                strips.SetStrip(m, picture, 0, height);
            }
        }
        strips.WriteTo(Canvas());
    }

private:
    TwistMotion motion;
};

}  // namespace

// Returns 0, an untapered face, when longEdge is not positive (NaN included) or count is not
// positive. Example: short 60, long 100, along 200 and count 100 give (1 − 0.6) × 200 × 0.5 / 100
// = 0.4. Across 100 strips this trims about 40 from each end, leaving about 120 = 0.6 × 200.
float TaperInset(float shortEdge, float longEdge, int along, int count) {
    if (!(longEdge > 0) || count <= 0)
        return 0;
    return (1 - shortEdge / longEdge) * float(along) * 0.5f / float(count);
}

FlipMotion::FlipMotion(int direction, int frameWidth, int frameHeight, int frames)
    : rows(direction == 1),
      firstFrames(frames / 2),
      secondFrames(frames - frames / 2),
      width(frameWidth),
      height(frameHeight) {
    const float W = float(width), H = float(height);
    corner = FrameCorners(W, H);
    const StripCorners columnsTurn{{{W / 2, -0.15f * H}, {-W / 2, 0.35f * H}, {W / 2, 0.15f * H}, {-W / 2, -0.35f * H}}};
    const StripCorners rowsTurn{{{-0.15f * W, H / 2}, {0.15f * W, H / 2}, {0.35f * W, -H / 2}, {-0.35f * W, -H / 2}}};
    step = Spread(rows ? rowsTurn : columnsTurn, firstFrames);
}

// The reset happens before Advance, so the switching frame already shows one step of the second
// half. For columns, the new steps carry the corners back exactly to (0,0), (W,0), (0,H) and (W,H)
// by the end. With 1 frame, firstFrames is 0 and the switch happens on the very first step.
void FlipMotion::Step(int k) {
    if (k == firstFrames) {
        // The incoming picture starts edge-on, its near side longer than the frame.
        const float W = float(width), H = float(height);
        secondHalf = true;
        if (rows) {
            corner = {{{0.35f * W, H / 2}, {0.65f * W, H / 2}, {-0.15f * W, H / 2}, {1.15f * W, H / 2}}};
            step = Spread({{{-0.35f * W, -H / 2}, {0.35f * W, -H / 2}, {0.15f * W, H / 2}, {-0.15f * W, H / 2}}},
                        secondFrames);
        } else {
            corner = {{{W / 2, 0.35f * H}, {W / 2, -0.15f * H}, {W / 2, 0.65f * H}, {W / 2, 1.15f * H}}};
            step = Spread({{{-W / 2, -0.35f * H}, {W / 2, 0.15f * H}, {-W / 2, 0.35f * H}, {W / 2, -0.15f * H}}},
                        secondFrames);
        }
    }
    Advance(corner, step);
}

// In the first half the top (rows) or left (columns) edge grows, so it is the long edge and comes
// first. In the second half the bottom or right edge is the long one and the box is anchored to
// that edge.
StripFace FlipMotion::Face() const {
    const StripPoint &tl = corner[CORNER_TL], &tr = corner[CORNER_TR];
    const StripPoint &bl = corner[CORNER_BL], &br = corner[CORNER_BR];
    if (rows) {
        const float top = tr.x - tl.x, bottom = br.x - bl.x, tall = bl.y - tl.y;
        if (secondHalf)
            return {TaperInset(top, bottom, width, height), false, QRectF(bl.x, tl.y, bottom, tall)};
        return {TaperInset(bottom, top, width, height), true, QRectF(tl.x, tl.y, top, tall)};
    }
    const float left = bl.y - tl.y, right = br.y - tr.y, wide = tr.x - tl.x;
    if (secondHalf)
        return {TaperInset(left, right, height, width), false, QRectF(tl.x, tr.y, wide, right)};
    return {TaperInset(right, left, height, width), true, QRectF(tl.x, tl.y, wide, left)};
}

// For fly out, the top corners move W/4 inward and 3H/4 down while the bottom corners stay, so the
// picture lies back. For fly in, all corners start at the centre and end with the top edge W/2
// wide at 3H/4 and the bottom edge spanning the frame.
FlyMotion::FlyMotion(int direction, int frameWidth, int frameHeight, int frames)
    : flyOut(direction == 1),
      firstFrames(int(frames * 0.5)),
      secondFrames(frames - int(frames * 0.5)),
      width(frameWidth),
      height(frameHeight) {
    const float W = float(width), H = float(height);
    if (flyOut) {
        corner = FrameCorners(W, H);
        step = Spread({{{W / 4, 3 * H / 4}, {-W / 4, 3 * H / 4}, {0, 0}, {0, 0}}}, firstFrames);
    } else {
        corner.fill({W * 0.5f, H * 0.5f});
        step = Spread({{{-W / 4, H / 4}, {W / 4, H / 4}, {-W / 2, H / 2}, {W / 2, H / 2}}}, firstFrames);
    }
    // With fly in, every corner starts at the centre, so the long edge is 0 and the first inset is
    // 0.
    Taper();
}

void FlyMotion::Taper() {
    const StripCorners& c = corner;
    inset = TaperInset(c[CORNER_TR].x - c[CORNER_TL].x, c[CORNER_BR].x - c[CORNER_BL].x, width, height);
}

// In the second half of fly out, the bottom corners converge on the centre (W/2, H/2), so the
// box's width and height both reach 0. For fly in, the top corners move from 3H/4 to (0,0) and
// (W,0) while the bottom edge stays, standing the picture up.
void FlyMotion::Step(int k) {
    const float W = float(width), H = float(height);
    if (k == firstFrames) {
        if (flyOut) {
            // The picture keeps the shape it has lying back while it flies away.
            Taper();
            step = Spread({{{-W / 4, -H / 4}, {W / 4, -H / 4}, {W / 2, -H / 2}, {-W / 2, -H / 2}}}, secondFrames);
        } else {
            step = Spread({{{-W / 4, -3 * H / 4}, {W / 4, -3 * H / 4}, {0, 0}, {0, 0}}}, secondFrames);
        }
    }
    Advance(corner, step);
    // The inset is recalculated every frame, except in the second half of a fly out, where the
    // value saved at the switch stands.
    if (!flyOut || k < firstFrames)
        Taper();
}

// The box spans the bottom edge, which is the long edge and the last strip (longEdgeFirst false),
// and runs from the top y to the bottom y.
StripFace FlyMotion::Face() const {
    const StripCorners& c = corner;
    const float bottom = c[CORNER_BR].x - c[CORNER_BL].x;
    return {inset, false, QRectF(c[CORNER_BL].x, c[CORNER_TL].y, bottom, c[CORNER_BR].y - c[CORNER_TL].y)};
}

RotateInMotion::RotateInMotion(int direction, int frameWidth, int frameHeight, int frames)
    : anticlockwise(direction == 1), width(frameWidth), height(frameHeight) {
    // With T at least 1, the edges meet at W/2 and widen by W/(2T) per step, reaching 0 and W
    // after T steps. Clockwise, the far edge starts at c·H to (1 − c)·H and opens to 0 to H.
    // Anticlockwise, it starts at −c·H to (1 + c)·H and closes to 0 to H.
    const float W = float(width), H = float(height), T = float(std::max(1, frames));
    const float c = kRotateInFarEdge;
    left = right = W / 2;
    farTop = anticlockwise ? -c * H : c * H;
    farBottom = anticlockwise ? (1 + c) * H : (1 - c) * H;
    widen = W / (2 * T);
    open = c * H / T;
}

void RotateInMotion::Step() {
    left -= widen;
    right += widen;
    const float change = anticlockwise ? -open : open;
    farTop -= change;
    farBottom += change;
}

// The box always spans the full height, and the far edge's length only sets the taper.
// Anticlockwise, the far edge is the longer one and lies last. Clockwise, the frame-height edge is
// the longer one and lies first.
StripFace RotateInMotion::Face() const {
    const float H = float(height), far = farBottom - farTop;
    const QRectF box(left, 0, right - left, H);
    if (anticlockwise)
        return {TaperInset(H, far, height, width), false, box};
    return {TaperInset(far, H, height, width), true, box};
}

CubeFlyMotion::CubeFlyMotion(int cubeDirection, int frameWidth, int frameHeight, int frames)
    : direction(std::clamp(cubeDirection, 0, 3)),
      firstFrames(int(std::max(1, frames) * 0.6)),
      secondFrames(std::max(1, frames) - firstFrames),
      width(frameWidth),
      height(frameHeight) {
    const float W = float(width), H = float(height), T = float(std::max(1, frames));
    const float across = Columns() ? H : W;
    // Shared edge start and the outgoing face's far edge, by direction.
    const float edges[] = {H, 0, 0, W};
    const float fars[] = {0, H, W, 0};
    const float edgeSteps[] = {-H / T, H / T, W / T, -W / T};
    edge = edges[direction];
    edgeStep = edgeSteps[direction];
    farEdge = fars[direction];
    extentLow = farLow = 0;
    extentHigh = farHigh = across;
    SetPhaseSteps(1.0f, firstFrames);
}

// Steps that move the cube back (sign 1) or forward again (-1) over a phase of `frames` frames.
// A transition too short for a first phase has nothing to undo.
void CubeFlyMotion::SetPhaseSteps(float sign, int frames) {
    farStep = extentStep = farLengthStep = 0;
    if (frames <= 0 || firstFrames <= 0)
        return;
    const float along = Columns() ? float(width) : float(height);
    const float across = Columns() ? float(height) : float(width);
    // Over one phase, each box end moves in by 5% of the cross size, each far-edge end by 10%, and
    // the far edge moves 20% of the length. For example, with across 800 over 6 frames the ends
    // reach 40 and 760. The second phase, with sign −1, takes them back to 0 and 800 over its own
    // frame count.
    const float toward = direction == 0 || direction == 3 ? sign : -sign;
    farStep = toward * 0.2f * along / float(frames);
    extentStep = sign * 0.05f * across / float(frames);
    farLengthStep = sign * 0.1f * across / float(frames);
}

// The phase switch comes before the advance. The shared edge moves at one rate for the whole
// transition, while the other values follow the phase steps.
void CubeFlyMotion::Step(int k) {
    if (k == firstFrames)
        SetPhaseSteps(-1.0f, secondFrames);
    edge += edgeStep;
    farEdge += farStep;
    extentLow += extentStep;
    extentHigh -= extentStep;
    farLow += farLengthStep;
    farHigh -= farLengthStep;
}

// With columns, from and to are x values and the extent runs in y. With rows, they are y values
// and the extent runs in x.
QRectF CubeFlyMotion::Box(float from, float to) const {
    const float extent = extentHigh - extentLow;
    return Columns() ? QRectF(from, extentLow, to - from, extent) : QRectF(extentLow, from, extent, to - from);
}

// The far edge's length is the short edge and the extent is the long one. longEdgeFirst is true
// when the shared edge is the box's first strip (directions 1 and 3).
StripFace CubeFlyMotion::Outgoing() const {
    const float inset = Columns() ? TaperInset(farHigh - farLow, extentHigh - extentLow, height, width)
                                  : TaperInset(farHigh - farLow, extentHigh - extentLow, width, height);
    switch (direction) {
    case 0: return {inset, false, Box(farEdge, edge)};
    case 1: return {inset, true, Box(edge, farEdge)};
    case 2: return {inset, false, Box(edge, farEdge)};
    default: return {inset, true, Box(farEdge, edge)};
    }
}

// The incoming face fills from the shared edge to the frame side and reuses the outgoing inset, so
// both faces narrow by the same amount. Its long edge is also the shared edge.
StripFace CubeFlyMotion::Incoming() const {
    const StripFace outgoing = Outgoing();
    const float W = float(width), H = float(height);
    switch (direction) {
    case 0: return {outgoing.inset, true, Box(edge, H)};
    case 1: return {outgoing.inset, false, Box(0, edge)};
    case 2: return {outgoing.inset, true, Box(0, edge)};
    default: return {outgoing.inset, false, Box(edge, W)};
    }
}

TwistMotion::TwistMotion(int direction, int frameWidth, int frameHeight, int frames)
    : rightToLeft(direction == 1), width(frameWidth), height(frameHeight) {
    // scale makes ColumnHeight equal H at a distance of W/4. The pinch starts a quarter width
    // outside the frame and travels 1.5W over T frames, ending a quarter width past the far side
    // (for example −0.25W to 1.25W). The window is therefore empty at both ends.
    const float W = float(width), T = float(std::max(1, frames));
    exponent = 1.0 / double(1.3f);
    scale = (height * 0.5) / std::pow(width * 0.25, exponent);
    pinch = rightToLeft ? 1.25f * W : -0.25f * W;
    pinchStep = (rightToLeft ? -1.5f : 1.5f) * W / T;
}

// With W = 400 and pinch = 130, low is 30, pinchColumn is 130 and high is 230. Clamping turns a
// window lying outside the frame into an empty range.
void TwistMotion::Step() {
    pinch += pinchStep;
    const float quarter = float(width) / 4;
    low = Up(pinch - quarter, width);
    pinchColumn = Up(pinch, width);
    high = Up(pinch + quarter, width);
}

// The height is 0 at the pinch and H at a distance of W/4. At W/8 it is H × 0.5^(1/1.3), about
// 0.59H.
float TwistMotion::ColumnHeight(int m) const {
    return float(2.0 * scale * std::pow(std::fabs(double(pinch) - m), exponent));
}

// Each renderer reads its direction from setting parameter 0 and its frame count from the segment.
std::unique_ptr<CTransitionRenderer> MakeCubeFlyTransition(CSegment& segment) {
    return std::make_unique<CCubeFlyTransition>(segment);
}

std::unique_ptr<CTransitionRenderer> MakeFlipTransition(CSegment& segment) {
    return std::make_unique<CFlipTransition>(segment);
}

std::unique_ptr<CTransitionRenderer> MakeFlyTransition(CSegment& segment) {
    return std::make_unique<CFlyTransition>(segment);
}

std::unique_ptr<CTransitionRenderer> MakeRotateInTransition(CSegment& segment) {
    return std::make_unique<CRotateInTransition>(segment);
}

std::unique_ptr<CTransitionRenderer> MakeTwistTransition(CSegment& segment) {
    return std::make_unique<CTwistTransition>(segment);
}
