/*
 * Maps points between a node's plane and the screen with two axis vectors and an origin, taken
 * from its world matrix and the canvas scale.
 */
#include "engine/canvas/screen_map.h"

#include "engine/canvas/canvas.h"
#include "engine/scene/node.h"

namespace tamwick {

ScreenMap ScreenMap::Of(const Canvas& canvas, const Node& node) {
    const Mat4& world = node.LocalToWorld();
    const float scale = canvas.PixelsPerWorldUnit();
    return {Vec2(world[0]) * scale, Vec2(world[1]) * scale, canvas.WorldToScreen(Vec3(world[3]))};
}

std::optional<Vec2> ScreenMap::ToLocal(Vec2 screen) const {
    const float area = x.x * y.y - x.y * y.x;
    // Axes that are parallel or zero span no area and cannot be inverted.
    if (std::abs(area) < 1e-9f) return std::nullopt;
    const Vec2 d = screen - origin;
    return Vec2(d.x * y.y - d.y * y.x, d.y * x.x - d.x * x.y) / area;
}

Rect ScreenMap::BoxAround(const Rect& local) const {
    const Vec2 centre = ToScreen(local.Center());
    // Absolute values make the upright box hold all corners of a rotated rect.
    const Vec2 half = (glm::abs(x * local.width) + glm::abs(y * local.height)) / 2.0f;
    return Rect::FromCorners(centre - half, centre + half);
}

}  // namespace tamwick
