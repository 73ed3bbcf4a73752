/*
 * Maps a progress to an eased factor. Callers normally come in through Apply, which clamps the
 * progress to 0..1 and picks one formula; the public Logic functions can also be called directly
 * and then clamp nothing. The functions share no state, and a result depends on the arguments
 * alone. The Back and Elastic curves leave 0..1 on the way, so the result must not be taken for a
 * clamped factor.
 */
#include "ui/tween/easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tamwick::UIEasing {
namespace {

constexpr float HALF_TURN = std::numbers::pi_v<float>;
constexpr float QUARTER_TURN = HALF_TURN / 2;
constexpr float FULL_TURN = HALF_TURN * 2;
constexpr float OVERSHOOT = 1.70158f;
constexpr float ELASTIC_SHIFT = 0.025f;
constexpr float ELASTIC_QUARTER_PERIOD = 0.1f;

float Square(float x) { return x * x; }

float ElasticWave(float t) { return std::sin((t - ELASTIC_SHIFT) * QUARTER_TURN / ELASTIC_QUARTER_PERIOD); }

float EaseIn(float t, bool steeper) {
    const float eased = 1 - std::sin((1 - t) * QUARTER_TURN);
    return steeper ? Square(eased) : eased;
}

float EaseOut(float t, bool steeper) {
    const float eased = std::sin(t * QUARTER_TURN);
    return steeper ? 1 - Square(1 - eased) : eased;
}

float EaseInOut(float t, bool steeper) {
    const float eased = t - std::sin(t * FULL_TURN) / FULL_TURN;
    if (!steeper) return eased;
    // The signed distance from the middle lets one formula sharpen both halves alike: t = 0.25
    // eases to 0.091, which is -0.818 here and comes out as about 0.017.
    const float fromMiddle = 2 * eased - 1;
    return std::copysign(1 - Square(1 - std::abs(fromMiddle)), fromMiddle) * 0.5f + 0.5f;
}

}  // namespace

float BounceLogic(float t) {
    constexpr float STEEPNESS = 7.5625f;
    // The pieces meet at 1, and the dips between them grow shallower: 0.75, 0.9375, 0.984375. The
    // bounces come late; t = 0.5 gives about 0.766.
    if (t < 0.363636f) return STEEPNESS * Square(t);
    if (t < 0.727272f) return STEEPNESS * Square(t - 0.545454f) + 0.75f;
    if (t < 0.90909f) return STEEPNESS * Square(t - 0.818181f) + 0.9375f;
    return STEEPNESS * Square(t - 0.9545454f) + 0.984375f;
}

float EaseBackInLogic(float t) { return Square(t) * ((OVERSHOOT + 1) * t - OVERSHOOT); }

float EaseBackOutLogic(float t) { return Square(t - 1) * ((OVERSHOOT + 1) * (t - 1) + OVERSHOOT) + 1; }

float EaseElasticInLogic(float t) {
    // The wave is shifted, so the formula misses the ends: at t = 1 it would give about 0.38
    // instead of 1.
    if (t == 0 || t == 1) return t;
    return -std::exp2(10 * (t - 1)) * ElasticWave(t - 1);
}

float EaseElasticOutLogic(float t) {
    if (t == 0 || t == 1) return t;
    return std::exp2(-10 * t) * ElasticWave(t) + 1;
}

float EaseSineInLogic(float t) { return 1 - std::cos(t * QUARTER_TURN); }

float EaseSineOutLogic(float t) { return std::sin(t * QUARTER_TURN); }

float Apply(Method method, float progress, bool steeper) {
    const float t = std::clamp(progress, 0.f, 1.f);
    switch (method) {
        case Method::Linear: return t;
        case Method::EaseIn: return EaseIn(t, steeper);
        case Method::EaseOut: return EaseOut(t, steeper);
        case Method::EaseInOut: return EaseInOut(t, steeper);
        case Method::BounceIn: return BounceLogic(t);
        // Mirrored in time and value, which puts the small bounces first.
        case Method::BounceOut: return 1 - BounceLogic(1 - t);
        case Method::BackIn: return EaseBackInLogic(t);
        case Method::BackOut: return EaseBackOutLogic(t);
        case Method::ElasticIn: return EaseElasticInLogic(t);
        case Method::ElasticOut: return EaseElasticOutLogic(t);
        case Method::SineIn: return EaseSineInLogic(t);
        case Method::SineOut: return EaseSineOutLogic(t);
    }
    return t;
}

}  // namespace tamwick::UIEasing
