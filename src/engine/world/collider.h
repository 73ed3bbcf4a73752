#pragma once

#include <limits>
#include <optional>
#include <vector>

#include "engine/scene/component.h"
#include "engine/world/camera.h"

namespace tamwick {

// A box in its node's space that rays can hit. <BoxCollider center="1.5 1 1.5" size="3 2 3"/>
class Collider : public Component {
public:
    Vec3 center{0};
    Vec3 size{1};

    // How far along the ray it enters the box. A ray that starts inside does not hit.
    std::optional<float> Intersect(const Ray& ray) const;
    Bounds WorldBounds() const;

    void Describe(Settings& s) override;

protected:
    void OnEnable() override { m_Seat.Take(this); }
    void OnDisable() override { m_Seat.Leave(); }
    virtual Vec3 HalfSize() const { return glm::abs(size) * 0.5f; }

private:
    // World to box space, for the pose that it was worked out for: most boxes stand still while many rays are cast.
    struct Inverse {
        Mat4 toWorld{0};
        glm::mat3 toLocal{0};
        bool flat = true;
    };
    const Inverse& InverseOf(const Mat4& toWorld) const;

    Roster<Collider>::Seat m_Seat;
    mutable Inverse m_Inverse;
};

class BoxCollider : public Collider {};

// A rectangle in its node's x-y plane, for sprites. Only `Raycast2D` finds it.
class BoxCollider2D : public Collider {
protected:
    Vec3 HalfSize() const override { return Collider::HalfSize() * Vec3{1, 1, 0}; }
};

struct RaycastHit {
    Ref<Collider> collider;
    Ref<Node> node;
    Vec3 point{0};
    float distance = 0;
};

// Ray casts against the enabled colliders of active nodes on the layers of `mask`.
namespace Physics {
constexpr float kEndless = std::numeric_limits<float>::infinity();

std::optional<RaycastHit> Raycast(const Ray& ray, float length = kEndless, uint32_t mask = LayerMask::All);
std::optional<RaycastHit> Raycast2D(const Ray& ray, float length = kEndless, uint32_t mask = LayerMask::All);
// Every 3D box on the way, nearest first.
std::vector<RaycastHit> RaycastAll(const Ray& ray, float length = kEndless, uint32_t mask = LayerMask::All);
// How far along the ray it first meets a solid face of a mesh drawn at or below `model`: what of a thing is seen
// there, where its box only says where it stands. None when it meets none, or when the model draws no mesh.
std::optional<float> SeenAlong(const Ray& ray, const Node& model);
}  // namespace Physics

}  // namespace tamwick
