#pragma once

#include "engine/gfx/texture.h"
#include "engine/scene/component.h"
#include "engine/world/geometry.h"
#include "engine/world/roster.h"

namespace tamwick {

// Sets of node layers.
namespace LayerMask {
constexpr uint32_t All = ~0u;
constexpr int kUiLayer = 5;          // drawn by canvases, never by a camera
constexpr int kInvisibleLayer = 13;  // hit by rays, never drawn

template <class... Layers>
constexpr uint32_t Of(Layers... layers) {
    return ((1u << layers) | ...);
}
}  // namespace LayerMask

// Looks along its node's +z. Screen points are pixels of its target, from the bottom left; viewport points run from
// 0 to 1. The z of either is the distance in front of the camera.
class Camera : public Component {
public:
    enum class ClearMode { Color, Sky, Depth };

    // The enabled camera whose node is tagged "MainCamera".
    static Ref<Camera> Main();

    float fieldOfView = 60;  // vertical, in degrees
    float nearClip = 0.3f;
    float farClip = 1000;
    bool orthographic = false;
    float orthographicSize = 5;             // half the height of the view
    uint32_t cullingMask = LayerMask::All;  // with none, the camera draws nothing, not even its background
    ClearMode clearMode = ClearMode::Color;
    Color backgroundColor{0, 0, 0, 0};
    bool multisampling = true;
    bool depthBuffer = true;         // without multisampling: false for a camera that only lays flat pictures on top
    int depth = 0;                   // low ones draw first; those with a target texture draw before all others
    RenderTexturePtr targetTexture;  // none for the screen

    Vec2 PixelSize() const;
    float Aspect() const;
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;
    Viewpoint GetViewpoint() const;

    Vec3 WorldToViewportPoint(const Vec3& point) const;
    Vec3 WorldToScreenPoint(const Vec3& point) const;
    Vec3 ViewportToWorldPoint(const Vec3& point) const;
    Vec3 ScreenToWorldPoint(const Vec3& point) const;
    // Rays start on the near plane.
    Ray ViewportPointToRay(Vec2 point) const;
    Ray ScreenPointToRay(Vec2 point) const;

    void Describe(Settings& s) override;

protected:
    void OnEnable() override { m_Seat.Take(this); }
    void OnDisable() override { m_Seat.Leave(); }

private:
    Vec2 HalfViewAt(float distance) const;

    Roster<Camera>::Seat m_Seat;
};

// The space that a camera sees.
class Frustum {
public:
    explicit Frustum(const Camera& camera);
    bool Touches(const Bounds& box) const;

private:
    std::array<Vec4, 6> m_Planes;
};

}  // namespace tamwick
