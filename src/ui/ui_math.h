#pragma once

#include <array>

#include "engine/base/math.h"

namespace tamwick::UIMath {

// Not clamped, unlike Math::Lerp.
inline float Lerp(float from, float to, float factor) { return to * factor + (1 - factor) * from; }
inline int ClampIndex(int val, int max) { return val < 0 ? 0 : std::min(val, max - 1); }
inline int RepeatIndex(int val, int max) { return max < 1 ? 0 : (val % max + max) % max; }
// Into -180..180; both ends stay.
float WrapAngle(float angle);
inline float Wrap01(float val) { return val - std::floor(val); }

// The share of the way that a spring covers in `deltaTime`; each millisecond it covers `strength` thousandths.
float SpringLerp(float strength, float deltaTime);
template <class Value>
Value SpringLerp(Value from, Value to, float strength, float deltaTime) {
    return Math::Lerp(from, to, SpringLerp(strength, deltaTime));
}
inline Quat SpringLerp(Quat from, Quat to, float strength, float deltaTime) {
    return Math::Slerp(from, to, SpringLerp(strength, deltaTime));
}
// Slows `velocity` down and gives the distance covered meanwhile.
template <class Vector>
Vector SpringDampen(Vector& velocity, float strength, float deltaTime) {
    const float remaining = 1 - SpringLerp(strength, deltaTime);
    const Vector offset = velocity * ((remaining - 1) / std::log(1 - strength * 0.001f) * 0.06f);
    velocity *= remaining;
    return offset;
}

float DistancePointToLineSegment(Vec2 point, Vec2 a, Vec2 b);
// 0 inside the quadrilateral.
float DistanceToRectangle(const std::array<Vec2, 4>& corners, Vec2 point);
// From pixels, y down, to fractions, y up.
Rect ConvertToTexCoords(Rect rect, int width, int height);

}  // namespace tamwick::UIMath
