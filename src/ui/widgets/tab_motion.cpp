/*
 * Tweens a tab's vertical scale, with one easing for selection and another for the way back.
 */
#include "ui/widgets/tab_motion.h"

#include "engine/scene/node.h"
#include "engine/tween/tween.h"
#include "foundation/game_helpers.h"

namespace tamwick::TabMotion {
namespace {

constexpr float PlayTime = 0.25f;

Tween ScaleTo(const Ref<Node>& tab, float height) {
    // An earlier tween left running would pull the scale towards its own height.
    Tween::KillAll(*tab);
    return Tween::Scale(tab, Vec3(1, height, 1), PlayTime);
}

}  // namespace

void Select(const Ref<Node>& tab, float height) {
    // The eighth power enlarges the overshoot: 1.1 becomes about 2.14, while 1 stays 1.
    ScaleTo(tab, height).SetEase([](float t) { return std::pow(GameConfig::EaseBackOutLogic(t), 8.0f); });
}

void Deselect(const Ref<Node>& tab, float height) { ScaleTo(tab, height).SetEase(Ease::Linear); }

}  // namespace tamwick::TabMotion
