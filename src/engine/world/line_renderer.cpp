/*
 * Turns a row of points into a ribbon that faces the viewer. A line hands over its fixed points,
 * while a trail first records where its node is and hands over its recent positions, newest first.
 * Both share the same code for bounds and triangles, with a width scale of 1 for lines.
 */
#include "engine/world/line_renderer.h"

#include "engine/base/time.h"
#include "engine/scene/settings.h"

namespace tamwick {

TAMWICK_COMPONENT(LineRenderer);
TAMWICK_COMPONENT(TrailRenderer);

void RibbonRenderer::SetWidth(float start, float end) {
    m_StartWidth = start;
    m_EndWidth = end;
}

void RibbonRenderer::SetColors(const Color& start, const Color& end) {
    m_StartColor = start;
    m_EndColor = end;
}

void RibbonRenderer::Describe(Settings& s) {
    Renderer::Describe(s);
    s("startWidth", m_StartWidth);
    s("endWidth", m_EndWidth);
    s("startColor", m_StartColor);
    s("endColor", m_EndColor);
    s("sprite", m_Sprite);
}

Bounds RibbonRenderer::BoundsOf(std::span<const Vec3> points, float widthScale) const {
    if (points.empty()) return {};
    Bounds bounds{points[0], points[0]};
    for (const Vec3& point : points) bounds.Include(point);
    // Half the wider end covers the ribbon whichever way it turns towards the viewer.
    const float margin = std::max(m_StartWidth, m_EndWidth) * widthScale / 2;
    return {bounds.min - margin, bounds.max + margin};
}

void RibbonRenderer::BuildRibbon(Geometry& out, const Viewpoint& view, std::span<const Vec3> points,
                                 float widthScale) const {
    // One point has no heading, and `last` would be 0 in the division below.
    if (points.size() < 2) return;
    if (m_Sprite) out.texture = m_Sprite->texture;
    const size_t last = points.size() - 1;
    for (size_t i = 0; i <= last; ++i) {
        const float along = float(i) / float(last);
        // The heading runs from the previous point to the next, which smooths the corners. At
        // either end the missing neighbour is replaced by the point itself.
        const Vec3 heading = points[std::min(i + 1, last)] - points[i > 0 ? i - 1 : 0];
        const Vec3 across = glm::cross(view.forward, heading);
        const float length = glm::length(across);
        const float halfWidth = Math::Lerp(m_StartWidth, m_EndWidth, along) * widthScale / 2;
        // Where neighbours coincide or the ribbon runs straight along the view, there is no
        // sideways direction. The width shrinks to nothing there instead of dividing by zero.
        const Vec3 side = length > 0 ? across * (halfWidth / length) : Vec3(0);
        const Rgba color = Rgba::Premultiplied(Math::Lerp(m_StartColor, m_EndColor, along) * FadedColor());
        out.vertices.push_back({points[i] - side, color, m_Sprite ? m_Sprite->Uv({along, 0}) : Vec2(0)});
        out.vertices.push_back({points[i] + side, color, m_Sprite ? m_Sprite->Uv({along, 1}) : Vec2(0)});
    }
    // Each point gave two vertices, so three points make two quads, starting at 0 and 2. The
    // indices start from 0, which requires that `out` held no vertices before.
    for (uint32_t first = 0; first < last * 2; first += 2) {
        out.translucent.insert(out.translucent.end(), {first, first + 1, first + 3, first, first + 3, first + 2});
    }
}

void TrailRenderer::OnEnable() {
    RibbonRenderer::OnEnable();
    // Otherwise a trail enabled again soon after would stretch from where its node was before.
    Clear();
}

std::vector<Vec3> TrailRenderer::Follow() {
    const double now = Time::Now();
    while (!m_Marks.empty() && now - m_Marks.back().time > m_Time) m_Marks.pop_back();
    const Vec3 position = node().Position();
    // A node that has not moved adds no mark, so calling this for the bounds and again for the
    // triangles does not lengthen the trail. At least one mark is left after this line.
    if (m_Marks.empty() || m_Marks.front().position != position) m_Marks.push_front({position, now});

    std::vector<Vec3> points;
    points.reserve(m_Marks.size());
    for (const Mark& mark : m_Marks) points.push_back(mark.position);
    return points;
}

float TrailRenderer::WidthScale() const { return LargestScale(node().LocalToWorld()); }

Bounds TrailRenderer::WorldBounds() { return BoundsOf(Follow(), WidthScale()); }

void TrailRenderer::Build(Geometry& out, const Viewpoint& view) { BuildRibbon(out, view, Follow(), WidthScale()); }

void TrailRenderer::Describe(Settings& s) {
    RibbonRenderer::Describe(s);
    s("time", m_Time);
}

}  // namespace tamwick
