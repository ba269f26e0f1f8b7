#pragma once

#include <QRectF>

#include <array>

#include "render/CTransitionRenderer.h"

// Transitions that turn a picture in space, drawn as a trapezoid of one-pixel strips.
std::unique_ptr<CTransitionRenderer> MakeCubeFlyTransition(CSegment& segment);
std::unique_ptr<CTransitionRenderer> MakeFlipTransition(CSegment& segment);
std::unique_ptr<CTransitionRenderer> MakeFlyTransition(CSegment& segment);
std::unique_ptr<CTransitionRenderer> MakeRotateInTransition(CSegment& segment);
std::unique_ptr<CTransitionRenderer> MakeTwistTransition(CSegment& segment);

// The geometry of these transitions, stepped before each transition frame is drawn.

struct StripPoint {
    float x, y;
};

// One turned picture of a frame: strip j is inset at both ends by i x inset, i counting strips
// from the long edge (i = j when it is at strip 0, n - j when at strip n - 1), and the trapezoid
// image goes into `box`.
struct StripFace {
    float inset = 0;
    bool longEdgeFirst = true;
    QRectF box;
};

// The inset per strip that narrows n strips of length `along` from the long edge to the short one.
float TaperInset(float shortEdge, float longEdge, int along, int count);

enum StripCornerIndex { CORNER_TL, CORNER_TR, CORNER_BL, CORNER_BR };
using StripCorners = std::array<StripPoint, 4>;

// The outgoing picture turns edge-on about the centre line over the first half, and the incoming
// one turns out of it over the second.
struct FlipMotion {
    FlipMotion(int direction, int width, int height, int frames);
    void Step(int k);
    bool ShowsIncoming() const { return secondHalf; }
    StripFace Face() const;

    bool rows;  // direction 1 turns about the horizontal centre line
    int firstFrames, secondFrames;
    int width, height;
    bool secondHalf = false;
    StripCorners corner;
    StripCorners step;
};

// The incoming picture flies in from the centre and stands up (direction 0), or the outgoing one
// tips back and flies away into the centre (1).
struct FlyMotion {
    FlyMotion(int direction, int width, int height, int frames);
    void Step(int k);
    StripFace Face() const;

    bool flyOut;
    int firstFrames, secondFrames;
    int width, height;
    float inset = 0;  // kept through the second half of a fly out
    StripCorners corner;
    StripCorners step;

private:
    void Taper();
};

// The incoming picture turns in about the vertical centre line.
struct RotateInMotion {
    RotateInMotion(int direction, int width, int height, int frames);
    void Step();
    StripFace Face() const;

    bool anticlockwise;
    int width, height;
    float left, right;          // x of the two edges
    float farTop, farBottom;    // ends of the edge that is not the frame's height
    float widen, open;          // steps per frame
};

// Two faces of a cube sharing one edge; the cube turns while it moves back and returns.
struct CubeFlyMotion {
    CubeFlyMotion(int direction, int width, int height, int frames);
    void Step(int k);
    bool Columns() const { return direction >= 2; }
    StripFace Outgoing() const;
    StripFace Incoming() const;

    int direction;
    int firstFrames, secondFrames;
    int width, height;
    float edge, edgeStep;                 // the shared edge
    float farEdge, farStep;               // the outgoing face's far edge
    float extentLow, extentHigh, extentStep;  // the boxes along the shared edge
    float farLow, farHigh, farLengthStep;     // the ends of each face's far edge

private:
    void SetPhaseSteps(float sign, int frames);
    QRectF Box(float from, float to) const;
};

// A pinch travels across the frame and turns the picture over column by column.
struct TwistMotion {
    TwistMotion(int direction, int width, int height, int frames);
    void Step();
    // The height column m is drawn with while it lies in [low, high).
    float ColumnHeight(int m) const;

    bool rightToLeft;
    int width, height;
    double exponent, scale;
    float pinch, pinchStep;
    // Columns [low, pinchColumn) are scaled on the near side of the pinch, [pinchColumn, high) on
    // the far side; the rest are drawn at full height.
    int low = 0, pinchColumn = 0, high = 0;
};
