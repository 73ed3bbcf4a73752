#pragma once

#include <deque>

#include "engine/world/renderer.h"

namespace tamwick {

// A band that faces the viewer and tapers from its start to its end. Settings: startWidth, endWidth, startColor,
// endColor, and a sprite, which is stretched along it.
class RibbonRenderer : public Renderer {
public:
    void SetWidth(float start, float end);
    void SetColors(const Color& start, const Color& end);

    void Describe(Settings& s) override;

protected:
    bool IsRestless() const override { return true; }
    void BuildRibbon(Geometry& out, const Viewpoint& view, std::span<const Vec3> points, float widthScale) const;
    Bounds BoundsOf(std::span<const Vec3> points, float widthScale) const;

private:
    float m_StartWidth = 0.1f;
    float m_EndWidth = 0.1f;
    Color m_StartColor{1, 1, 1, 1};
    Color m_EndColor{1, 1, 1, 1};
    const Sprite* m_Sprite = nullptr;
};

// A line through points in the world.
class LineRenderer : public RibbonRenderer {
public:
    const std::vector<Vec3>& Points() const { return m_Points; }
    void SetPoints(std::vector<Vec3> points) { m_Points = std::move(points); }

    Bounds WorldBounds() override { return BoundsOf(m_Points, 1); }
    void Build(Geometry& out, const Viewpoint& view) override { BuildRibbon(out, view, m_Points, 1); }

private:
    std::vector<Vec3> m_Points;
};

// The wake of its node over the last `time` seconds. Widths are in the node's own units.
class TrailRenderer : public RibbonRenderer {
public:
    void SetTime(float seconds) { m_Time = seconds; }
    void Clear() { m_Marks.clear(); }

    Bounds WorldBounds() override;
    void Build(Geometry& out, const Viewpoint& view) override;
    void Describe(Settings& s) override;

protected:
    void OnEnable() override;

private:
    struct Mark {
        Vec3 position;
        double time;
    };

    // Notes where the node is now, and gives the wake from there backwards.
    std::vector<Vec3> Follow();
    float WidthScale() const;

    float m_Time = 0.3f;
    std::deque<Mark> m_Marks;
};

}  // namespace tamwick
