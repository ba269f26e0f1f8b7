#pragma once

#include <string_view>

// The motion a picture makes while it is shown.
enum ImageEffect : int {
    EFFECT_PAN_LEFT_TO_RIGHT = 0,
    EFFECT_PAN_RIGHT_TO_LEFT,
    EFFECT_PAN_LEFTDOWN_TO_RIGHTUP,
    EFFECT_PAN_RIGHTUP_TO_LEFTDOWN,
    EFFECT_PAN_LEFTUP_TO_RIGHTDOWN,
    EFFECT_PAN_RIGHTDOWN_TO_LEFTUP,
    EFFECT_PAN_UP_TO_DOWN,
    EFFECT_PAN_DOWN_TO_UP,
    EFFECT_ZOOM_CENTER_IN,
    EFFECT_ZOOM_LEFTUP_IN,
    EFFECT_ZOOM_RIGHTUP_IN,
    EFFECT_ZOOM_LEFTDOWN_IN,
    EFFECT_ZOOM_RIGHTDOWN_IN,
    EFFECT_ZOOM_CENTER_OUT,
    EFFECT_ZOOM_LEFTUP_OUT,
    EFFECT_ZOOM_RIGHTUP_OUT,
    EFFECT_ZOOM_LEFTDOWN_OUT,
    EFFECT_ZOOM_RIGHTDOWN_OUT,
    EFFECT_ZOOM_IN_ROTATE,
    EFFECT_ZOOM_OUT_ROTATE,
    EFFECT_NONE,
    EFFECT_RANDOM,
};

constexpr int kImageEffectCount = EFFECT_RANDOM + 1;

enum class ImageEffectKind { Pan, ZoomIn, ZoomOut, ZoomInRotate, ZoomOutRotate, Still, Random };

// The random levels a user picks instead of a single effect, stored as a setting's init type.
enum ImageEffectLevel : int {
    EFFECT_LEVEL_NONE = 0,
    EFFECT_LEVEL_PAN,
    EFFECT_LEVEL_PAN_ZOOM,
    EFFECT_LEVEL_PAN_ZOOM_ROTATE,
};

constexpr int kImageEffectLevelCount = EFFECT_LEVEL_PAN_ZOOM_ROTATE + 1;

// An effect id for a level; draws one random number for levels 1 to 3.
int PickImageEffect(int level);
// The concrete effect that a one-picture preview uses in place of EFFECT_RANDOM.
int ResolveRandomEffect();
// Display names; an empty text for ids and levels outside the tables.
std::string_view EffectName(int id);
ImageEffectKind EffectKind(int id);
std::string_view EffectLevelName(int level);
