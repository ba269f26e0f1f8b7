/*
 * Tables giving each image effect its display name and kind and each random level its name, and
 * the rule each level uses to draw an effect id. The tables are indexed directly by id or level,
 * so their rows must stay in enum order. PickImageEffect divides a RandomSource draw by the
 * level's divisor and caps the result at the level's top id.
 */
#include "model/ImageEffect.h"

#include <algorithm>
#include <array>

#include "platform/RandomSource.h"

namespace {

struct EffectInfo {
    std::string_view name;
    ImageEffectKind kind;
};

using K = ImageEffectKind;

// Row i describes effect id i, so rows follow the ImageEffect enum order.
constexpr std::array<EffectInfo, kImageEffectCount> kEffects{{
    {"pan from left to right", K::Pan},
    {"pan from right to left", K::Pan},
    {"pan from left-down to right-up", K::Pan},
    {"pan from right-up to left-down", K::Pan},
    {"pan from left-up to right-down", K::Pan},
    {"pan from right-down to left-up", K::Pan},
    {"pan from up to down", K::Pan},
    {"pan from down to up", K::Pan},
    {"zoom center in", K::ZoomIn},
    {"zoom left-up in", K::ZoomIn},
    {"zoom right-up in", K::ZoomIn},
    {"zoom left-down in", K::ZoomIn},
    {"zoom right-down in", K::ZoomIn},
    {"zoom center out", K::ZoomOut},
    {"zoom left-up out", K::ZoomOut},
    {"zoom right-up out", K::ZoomOut},
    {"zoom left-down out", K::ZoomOut},
    {"zoom right-down out", K::ZoomOut},
    {"zoom in and rotate", K::ZoomInRotate},
    {"zoom out and rotate", K::ZoomOutRotate},
    {"none", K::Still},
    {"random", K::Random},
}};

constexpr std::array<std::string_view, kImageEffectLevelCount> kLevelNames{
    "None", "Pan", "Pan/Zoom", "Pan/Zoom/Rotate"};

// Each level draws from 0 up to its top id; the quotient that reaches one past the top (only for
// r = 32767) is folded onto the top id.
struct LevelRule {
    int divisor;
    int topId;
};

// Pan: 20000 / 4095 = 4, so pan id 4, and 32767 gives 8, capped to 7. Pan/Zoom: 10000 / 1820 = 5,
// and 32767 gives 18, capped to 17. Pan/Zoom/Rotate: 32767 / 1638 = 20, capped to 19. The None
// row's divisor 0 is never used.
constexpr std::array<LevelRule, kImageEffectLevelCount> kLevelRules{{
    {0, EFFECT_NONE},
    {4095, EFFECT_PAN_DOWN_TO_UP},
    {1820, EFFECT_ZOOM_RIGHTDOWN_OUT},
    {1638, EFFECT_ZOOM_OUT_ROTATE},
}};

}  // namespace

int PickImageEffect(int level) {
    // Level 0, negatives and unknown levels return early without drawing, which keeps the zero
    // divisor out of the division.
    if (level <= EFFECT_LEVEL_NONE || level >= kImageEffectLevelCount)
        return EFFECT_NONE;
    const LevelRule rule = kLevelRules[level];
    return std::min(RandomSource::Next() / rule.divisor, rule.topId);
}

int ResolveRandomEffect() {
    // Scales a draw onto the ids below EFFECT_NONE; a draw equal to kMax gives 20, which is
    // EFFECT_NONE.
    return RandomSource::Next() * 20 / RandomSource::kMax;
}

std::string_view EffectName(int id) {
    return id >= 0 && id < kImageEffectCount ? kEffects[id].name : std::string_view();
}

ImageEffectKind EffectKind(int id) {
    // Ids outside the table count as Still.
    return id >= 0 && id < kImageEffectCount ? kEffects[id].kind : K::Still;
}

std::string_view EffectLevelName(int level) {
    return level >= 0 && level < kImageEffectLevelCount ? kLevelNames[level] : std::string_view();
}
