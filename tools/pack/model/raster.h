#pragma once

#include <span>

#include "engine/base/math.h"

namespace tamwick::pack {

inline Bounds BoundsOf(std::span<const Vec3> points) {
    if (points.empty()) return {};
    Bounds bounds{points[0], points[0]};
    for (const Vec3& point : points) bounds.Include(point);
    return bounds;
}

// Calls plot(pixel index, z, weights of the corners) for every pixel whose centre the triangle covers.
void Rasterize(Vec3 a, Vec3 b, Vec3 c, Vec2i size, auto plot) {
    const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (std::abs(area) < 1e-6f) return;
    const Vec2i low = glm::max(Vec2i(glm::round(glm::min(a, glm::min(b, c)))), 0);
    const Vec2i high = glm::min(Vec2i(glm::round(glm::max(a, glm::max(b, c)))), size);
    // A hair of slack, lest rounding leave pinholes along a shared edge.
    constexpr float Slack = -1e-5f;
    for (int y = low.y; y < high.y; ++y) {
        for (int x = low.x; x < high.x; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - a.x, dy = static_cast<float>(y) + 0.5f - a.y;
            const float v = (dx * (c.y - a.y) - dy * (c.x - a.x)) / area;
            const float w = (dy * (b.x - a.x) - dx * (b.y - a.y)) / area;
            const float u = 1 - v - w;
            if (u < Slack || v < Slack || w < Slack) continue;
            plot(static_cast<size_t>(y) * size.x + x, u * a.z + v * b.z + w * c.z, Vec3(u, v, w));
        }
    }
}

}  // namespace tamwick::pack
