/*
 * Holds the constant table describing every transition type: its names, a picture file, its
 * settings dialog, two parameter slots and the function that builds its record. Choice, Toggle and
 * Range build parameter descriptions, each with the random rule its kind needs. FindTransitionType
 * and TransitionTypeOf index the table by type id, FindTransitionByNameValue searches it by name
 * value, and TransitionPictureName handles Random specially.
 */
#include "model/TransitionTable.h"

#include <algorithm>

#include "model/CTransitionAccordion.h"
#include "model/CTransitionAlpha.h"
#include "model/CTransitionBlind.h"
#include "model/CTransitionCircle.h"
#include "model/CTransitionClock.h"
#include "model/CTransitionCubeFly.h"
#include "model/CTransitionDiagonalSweep.h"
#include "model/CTransitionDoor.h"
#include "model/CTransitionFlip.h"
#include "model/CTransitionFly.h"
#include "model/CTransitionPolygon.h"
#include "model/CTransitionRandom.h"
#include "model/CTransitionRotateIn.h"
#include "model/CTransitionShutter.h"
#include "model/CTransitionSpin.h"
#include "model/CTransitionSweep.h"
#include "model/CTransitionTwist.h"
#include "model/CTransitionWipe.h"
#include "model/CTransitionZoom.h"

namespace {

using Choices = std::span<const TransitionChoice>;

// A parameter picked with radio buttons: values 0 to n - 1, random value min(r / divisor, n - 1).
constexpr TransitionParam Choice(std::string_view field, std::string_view element, int defaultValue,
                                 int divisor, Choices choices) {
    // The maximum is one less than the number of buttons, so kAlphaModes gives 0 to 2; with
    // divisor 10920, r = 25000 yields 2 and anything larger clamps to 2.
    return {field, element, false, 0, int(choices.size()) - 1, defaultValue, divisor, 0, choices, 0};
}

// A yes/no parameter: random value r / 16380 != 0.
constexpr TransitionParam Toggle(std::string_view field, std::string_view element, int defaultValue,
                                 Choices choices) {
    // Random r = 20000 gives 20000 / 16380 = 1, anything below 16380 gives 0; isBool marks the
    // value as stored 0 or 1.
    return {field, element, true, 0, 1, defaultValue, 16380, 0, choices, 0};
}

// A count or width picked from a drop-down list of consecutive values.
constexpr TransitionParam Range(std::string_view field, std::string_view element, int minValue, int maxValue,
                                int defaultValue, int divisor, int offset, int listControlId) {
    // No radio buttons; the value is picked from the drop-down named by listControlId, and a
    // random one is r / divisor + offset, clamped to the range.
    return {field, element, false, minValue, maxValue, defaultValue, divisor, offset, {}, listControlId};
}

// Every width shares the range 1 to 80 with default 40; r = 20000 gives 20000 / 405 = 49.
constexpr TransitionParam Width(std::string_view element, int listControlId) {
    return Range("width", element, 1, 80, 40, 405, 0, listControlId);
}

// Each table entry stores this as its factory; randomValues passes straight to the record's
// constructor.
template <class Record>
std::unique_ptr<CTransitionSetting> Make(bool randomValues) {
    return std::make_unique<Record>(randomValues);
}

// Control ids do not follow value order: Fade to white (1) uses 1206, Fade to black (2) uses 1205.
constexpr TransitionChoice kAlphaModes[] = {{0, "Normal", 1204}, {1, "Fade to white", 1206}, {2, "Fade to black", 1205}};
constexpr TransitionChoice kAccordionDirections[] = {{0, "Left to right", 1209}, {1, "Right to left", 1210}};
constexpr TransitionChoice kBlindDirections[] = {{0, "Left to right", 1213}, {1, "Right to left", 1214}};
constexpr TransitionChoice kCircleDirections[] = {{0, "Small to big", 1218}, {1, "Big to small", 1219}};
// Value 2 means four fingers and is the table's default; a random value is r / 10920, clamped to 0
// to 2.
constexpr TransitionChoice kClockFingers[] = {{0, "1 Finger", 1299}, {1, "2 Fingers", 1300}, {2, "4 Fingers", 1217}};
// Yes comes first with value 1, so button order and value order differ; the table's default 1
// selects Yes.
constexpr TransitionChoice kClockSmooth[] = {{1, "Yes", 1301}, {0, "No", 1302}};
// Four directions, so the table uses divisor 8190: r = 25000 gives 3.
constexpr TransitionChoice kCubeFlyDirections[] = {
    {0, "Bottom to up", 1215}, {1, "Up to bottom", 1216}, {2, "Left to right", 1221}, {3, "Right to left", 1222}};
constexpr TransitionChoice kDiagonalSweepDirections[] = {{0, "Left to right", 1295}, {1, "Right to left", 1294}};
constexpr TransitionChoice kDoorDirections[] = {{0, "Open door", 1229}, {1, "Close Door", 1230}};
constexpr TransitionChoice kFlipDirections[] = {{0, "Vertical", 1231}, {1, "Horizontal", 1232}};
// The Fly entry defaults to 1, Fly out, the only direction parameter in the table whose default is
// not 0.
constexpr TransitionChoice kFlyDirections[] = {{0, "Fly in", 1241}, {1, "Fly out", 1242}};
// Polygon's second parameter, after the side count.
constexpr TransitionChoice kPolygonDirections[] = {{0, "Fly in", 1244}, {1, "Fly out", 1245}};
constexpr TransitionChoice kRotateInDirections[] = {{0, "Closewise", 1252}, {1, "Anti-Closewise", 1253}};
constexpr TransitionChoice kShutterDirections[] = {{0, "Vertical", 1256}, {1, "Horizontal", 1257}};
constexpr TransitionChoice kSpinDirections[] = {{0, "Closewise", 1263}, {1, "Anti-Closewise", 1264}};
// Four directions with divisor 8190 in the table, as for Cube fly.
constexpr TransitionChoice kSweepDirections[] = {
    {0, "Left to right", 1292}, {1, "Right to left", 1293}, {2, "Bottom to up", 1289}, {3, "Up to bottom", 1290}};
constexpr TransitionChoice kTwistDirections[] = {{0, "Left to right", 1269}, {1, "Right to left", 1270}};
// Four directions with divisor 8190, like Sweep.
constexpr TransitionChoice kWipeDirections[] = {
    {0, "Left to right", 1271}, {1, "Right to left", 1272}, {2, "Bottom to up", 1273}, {3, "Up to bottom", 1274}};
// Paired with Toggle; the table's default 1 selects Yes.
constexpr TransitionChoice kWipePush[] = {{1, "Yes", 1279}, {0, "No", 1280}};
constexpr TransitionChoice kZoomDirections[] = {{0, "Zoom in", 1285}, {1, "Zoom out", 1286}};

// Value-initialised filler for the second slot of one-parameter types and both slots of Random;
// the count before each pair tells how many slots hold a real parameter.
constexpr TransitionParam kNone{};

// FindTransitionType returns kTypes[id], so the entry at each index answers for that id and must
// sit in TRANSITION_ order. Each dialog block lists resource, title, ok, cancel, random and
// default ids; Random's resource 0 means no dialog. Blind's window count draws r / 4680 + 4 within
// 4 to 10, so r = 20000 gives 8; Polygon's sides draw r / 4680 + 3 within 3 to 9, so r = 20000
// gives 7.
const std::array<TransitionTypeInfo, kTransitionTypeCount> kTypes{{
    {TRANSITION_ALPHA, "Alpha", "TRANSITION_EFFECT_ALPHA", "alpha.jpg",
     {253, "Transition Alpha Setting", 1, 2, 1001, 1203},
     "TRANSITION_EFFECT_ALPHA_PARAM", 1,
     {Choice("mode", "TRANSITION_EFFECT_ALPHA_PARAM", 0, 10920, kAlphaModes), kNone},
     &Make<CTransitionAlpha>},
    {TRANSITION_ACCORDION, "Accordion", "TRANSITION_EFFECT_ACCORDION", "accordion.jpg",
     {254, "Transition Accordion Setting", 3, 4, 1207, 1208},
     "TRANSITION_EFFECT_ACCORDION_PARAM", 1,
     {Choice("direction", "TRANSITION_EFFECT_ACCORDION_PARAM", 0, 16380, kAccordionDirections), kNone},
     &Make<CTransitionAccordion>},
    {TRANSITION_BLIND, "Blinds", "TRANSITION_EFFECT_BLIND", "blinds.jpg",
     {255, "Transition Blinds Setting", 1, 2, 1211, 1212},
     "TRANSITION_EFFECT_BLIND_PARAM", 2,
     {Choice("direction", "TRANSITION_EFFECT_BLIND_PARAM_DIRECTION", 0, 16380, kBlindDirections),
      Range("windowCount", "TRANSITION_EFFECT_BLIND_WINDOW_NUMBER", 4, 10, 8, 4680, 4, 1215)},
     &Make<CTransitionBlind>},
    {TRANSITION_CIRCLE, "Circle", "TRANSITION_EFFECT_CIRCLE", "circle.jpg",
     {256, "Transition Circle Setting", 1, 2, 1216, 1217},
     "TRANSITION_EFFECT_CIRCLE_PARAM", 2,
     {Choice("direction", "TRANSITION_EFFECT_CIRCLE_PARAM_DIRECTION", 0, 16380, kCircleDirections),
      Width("TRANSITION_EFFECT_CIRCLE_WIDTH", 1220)},
     &Make<CTransitionCircle>},
    {TRANSITION_CLOCK, "Clock", "TRANSITION_EFFECT_CLOCK", "clock.jpg",
     {270, "Transition Clock Setting", 1, 2, 1297, 1298},
     "TRANSITION_EFFECT_CLOCK_PARAM", 2,
     {Choice("fingerCount", "TRANSITION_EFFECT_CLOCK_FINGER_NUMBER", 2, 10920, kClockFingers),
      Toggle("smooth", "TRANSITION_EFFECT_CLOCK_PARAM_USE_SMOOTH", 1, kClockSmooth)},
     &Make<CTransitionClock>},
    {TRANSITION_CUBE_FLY, "Cube fly", "TRANSITION_EFFECT_CUBE_FLY", "cubefly.jpg",
     {257, "Transition Cube Fly Setting", 1, 2, 1223, 1224},
     "TRANSITION_EFFECT_CUBE_FLY_PARAM", 1,
     {Choice("direction", "TRANSITION_EFFECT_CUBE_FLY_PARAM", 0, 8190, kCubeFlyDirections), kNone},
     &Make<CTransitionCubeFly>},
    {TRANSITION_DIAGONAL_SWEEP, "Diagonal sweep", "TRANSITION_EFFECT_DIAGONAL_SWEEP", "diagonalsweep.jpg",
     {269, "Transition Diagonal Sweep Setting", 1, 2, 1292, 1293},
     "TRANSITION_EFFECT_DIAGONAL_SWEEP_PARAM", 2,
     {Choice("direction", "TRANSITION_EFFECT_DIAGONAL_SWEEP_DIRECTION", 0, 16380, kDiagonalSweepDirections),
      Width("TRANSITION_EFFECT_DIAGONAL_SWEEP_PARAM_WIDTH", 1296)},
     &Make<CTransitionDiagonalSweep>},
    {TRANSITION_DOOR, "Door", "TRANSITION_EFFECT_DOOR", "door.jpg",
     {258, "Transition Door Setting", 1226, 1227, 1225, 1228},
     "TRANSITION_EFFECT_DOOR_PARAM", 1,
     {Choice("direction", "TRANSITION_EFFECT_DOOR_PARAM", 0, 16380, kDoorDirections), kNone},
     &Make<CTransitionDoor>},
    {TRANSITION_FLIP, "Flip", "TRANSITION_EFFECT_FLIP", "flip.jpg",
     {259, "Transition Flip Setting", 1234, 1235, 1233, 1236},
     "TRANSITION_EFFECT_FLIP_PARAM", 1,
     {Choice("direction", "TRANSITION_EFFECT_FLIP_PARAM", 0, 16380, kFlipDirections), kNone},
     &Make<CTransitionFlip>},
    {TRANSITION_FLY, "Fly", "TRANSITION_EFFECT_FLY", "fly.jpg",
     {260, "Transition Fly Setting", 1238, 1239, 1237, 1240},
     "TRANSITION_EFFECT_FLY_PARAM", 1,
     {Choice("direction", "TRANSITION_EFFECT_FLY_PARAM", 1, 16380, kFlyDirections), kNone},
     &Make<CTransitionFly>},
    {TRANSITION_POLYGON, "Polygon", "TRANSITION_EFFECT_POLYGON", "polygon.jpg",
     {261, "Transition Polygon Setting", 1, 2, 1246, 1247},
     "TRANSITION_EFFECT_POLYGON_PARAM", 2,
     {Range("sides", "TRANSITION_EFFECT_POLYGON_PARAM_NUMBER", 3, 9, 7, 4680, 3, 1243),
      Choice("direction", "TRANSITION_EFFECT_POLYGON_DIRECTION", 0, 16380, kPolygonDirections)},
     &Make<CTransitionPolygon>},
    {TRANSITION_ROTATE_IN, "Rotate in", "TRANSITION_EFFECT_ROTATE_IN", "rotatein.jpg",
     {262, "Transition Rotate Setting", 1249, 1250, 1248, 1251},
     "TRANSITION_EFFECT_ROTATE_IN_PARAM", 1,
     {Choice("direction", "TRANSITION_EFFECT_ROTATE_IN_PARAM", 0, 16380, kRotateInDirections), kNone},
     &Make<CTransitionRotateIn>},
    {TRANSITION_SHUTTER, "Shutter", "TRANSITION_EFFECT_SHUTTER", "shutter.jpg",
     {263, "Transition Shutter Setting", 1, 2, 1254, 1255},
     "TRANSITION_EFFECT_SHUTTER_PARAM", 2,
     {Choice("direction", "TRANSITION_EFFECT_SHUTTER_DIRECTION", 0, 16380, kShutterDirections),
      Width("TRANSITION_EFFECT_SHUTTER_PARAM_WIDTH", 1258)},
     &Make<CTransitionShutter>},
    {TRANSITION_SPIN, "Spin", "TRANSITION_EFFECT_SPIN", "spin.jpg",
     {264, "Transition Spin Setting", 1260, 1261, 1259, 1262},
     "TRANSITION_EFFECT_SPIN", 1,
     {Choice("direction", "TRANSITION_EFFECT_SPIN", 0, 16380, kSpinDirections), kNone},
     &Make<CTransitionSpin>},
    {TRANSITION_SWEEP, "Sweep", "TRANSITION_EFFECT_SWEEP", "sweep.jpg",
     {268, "Transition Sweep Setting", 1, 2, 1287, 1288},
     "TRANSITION_EFFECT_SWEEP_PARAM", 2,
     {Choice("direction", "TRANSITION_EFFECT_SWEEP_DIRECTION", 0, 8190, kSweepDirections),
      Width("TRANSITION_EFFECT_SWEEP_PARAM_WIDTH", 1291)},
     &Make<CTransitionSweep>},
    {TRANSITION_TWIST, "Twist", "TRANSITION_EFFECT_TWIST", "twist.jpg",
     {265, "Transition Twist Setting", 1266, 1267, 1265, 1268},
     "TRANSITION_EFFECT_TWIST_PARAM", 1,
     {Choice("direction", "TRANSITION_EFFECT_TWIST_PARAM", 0, 16380, kTwistDirections), kNone},
     &Make<CTransitionTwist>},
    {TRANSITION_WIPE, "Wipe", "TRANSITION_EFFECT_WIPE", "wipe.jpg",
     {266, "Transition Wipe Setting", 1276, 1277, 1275, 1278},
     "TRANSITION_EFFECT_WIPE_PARAM", 2,
     {Choice("direction", "TRANSITION_EFFECT_WIPE_DIRECTION", 0, 8190, kWipeDirections),
      Toggle("push", "TRANSITION_EFFECT_WIPE_PARAM_PUSH", 1, kWipePush)},
     &Make<CTransitionWipe>},
    {TRANSITION_ZOOM, "Zoom", "TRANSITION_EFFECT_ZOOM", "zoom.jpg",
     {267, "Transition Zoom Setting", 1282, 1283, 1281, 1284},
     "TRANSITION_EFFECT_ZOOM_PARAM", 1,
     {Choice("direction", "TRANSITION_EFFECT_ZOOM_PARAM", 0, 16380, kZoomDirections), kNone},
     &Make<CTransitionZoom>},
    {TRANSITION_RANDOM, "Random", "TRANSITION_EFFECT_RANDOM", "random.jpg",
     {0, {}, 0, 0, 0, 0},
     {}, 0,
     {kNone, kNone},
     &Make<CTransitionRandom>},
}};

}  // namespace

// Null outside 0 to kTransitionTypeCount - 1, which CreateTransition passes on as a null record.
const TransitionTypeInfo* FindTransitionType(int id) {
    return id >= 0 && id < kTransitionTypeCount ? &kTypes[id] : nullptr;
}

// No range check, unlike FindTransitionType: the caller must pass an id inside the table.
const TransitionTypeInfo& TransitionTypeOf(int id) {
    return kTypes[id];
}

// Linear scan; the first entry whose nameValue equals the text is returned, nullptr when none
// does.
const TransitionTypeInfo* FindTransitionByNameValue(std::string_view nameValue) {
    for (const TransitionTypeInfo& info : kTypes)
        if (info.nameValue == nameValue)
            return &info;
    return nullptr;
}

std::string_view TransitionPictureName(int id) {
    // Random gets the fixed name "random" whatever its entry holds; an unknown id gives an empty
    // view.
    if (id == TRANSITION_RANDOM)
        return "random";
    const TransitionTypeInfo* info = FindTransitionType(id);
    return info ? info->name : std::string_view();
}
