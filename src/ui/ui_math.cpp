#include "ui/ui_math.h"

#include <limits>

namespace tamwick::UIMath {

float WrapAngle(float angle) {
    if (angle > 180) return angle - 360 * std::ceil((angle - 180) / 360);
    if (angle < -180) return angle + 360 * std::ceil((-180 - angle) / 360);
    return angle;
}

float SpringLerp(float strength, float deltaTime) {
    const int milliseconds = Math::RoundToInt(Math::Clamp01(deltaTime) * 1000);
    return 1 - std::pow(1 - Math::Clamp01(strength * 0.001f), static_cast<float>(milliseconds));
}

float DistancePointToLineSegment(Vec2 point, Vec2 a, Vec2 b) {
    const float squaredLength = glm::dot(b - a, b - a);
    const float along = squaredLength == 0 ? 0 : glm::dot(point - a, b - a) / squaredLength;
    return glm::distance(point, Math::Lerp(a, b, along));
}

float DistanceToRectangle(const std::array<Vec2, 4>& corners, Vec2 point) {
    bool inside = false;
    float nearest = std::numeric_limits<float>::max();
    for (size_t i = 0; i < corners.size(); ++i) {
        const Vec2 a = corners[i];
        const Vec2 b = corners[(i + 1) % corners.size()];
        const bool spansPoint = (a.y > point.y) != (b.y > point.y);
        if (spansPoint && point.x < a.x + (b.x - a.x) * (point.y - a.y) / (b.y - a.y)) inside = !inside;
        nearest = std::min(nearest, DistancePointToLineSegment(point, a, b));
    }
    return inside ? 0 : nearest;
}

Rect ConvertToTexCoords(Rect rect, int width, int height) {
    if (width == 0 || height == 0) return rect;
    const Vec2 min = rect.Min() / Vec2(width, height);
    const Vec2 max = rect.Max() / Vec2(width, height);
    return Rect::FromCorners({min.x, 1 - max.y}, {max.x, 1 - min.y});
}

}  // namespace tamwick::UIMath
