/*
 * Ray tests against boxes and meshes. A cast normalizes the ray, walks the roster of enabled
 * colliders, drops those off the mask and asks each of the rest for its entry distance; the hits
 * are then filtered by kind and sorted. The box test itself runs in the node's own space, through
 * an inverse matrix kept in each collider. `SeenAlong` goes past the colliders and tests the
 * triangles of drawn meshes instead.
 */
#include "engine/world/collider.h"

#include "engine/scene/settings.h"
#include "engine/world/mesh_renderer.h"

namespace tamwick {

TAMWICK_COMPONENT(BoxCollider);
TAMWICK_COMPONENT(BoxCollider2D);

// Recomputes only when the pose differs from the one last seen. It writes the mutable `m_Inverse`
// from a const method, so two threads must not query one collider at once. The initial all-zero
// pose marked flat agrees with what the code below would work out for such a matrix.
const Collider::Inverse& Collider::InverseOf(const Mat4& toWorld) const {
    if (toWorld == m_Inverse.toWorld) return m_Inverse;
    const glm::mat3 turn(toWorld);
    m_Inverse.toWorld = toWorld;
    // A node scaled to zero along an axis has no inverse; `Intersect` then reports a miss instead
    // of working with infinities.
    m_Inverse.flat = glm::determinant(turn) == 0;
    m_Inverse.toLocal = m_Inverse.flat ? glm::mat3(0) : glm::inverse(turn);
    return m_Inverse;
}

// The result counts in lengths of `ray.direction`, because a linear map keeps the ray's parameter.
// It is a world distance only for a unit direction, which `Hits` sees to.
std::optional<float> Collider::Intersect(const Ray& ray) const {
    const Mat4& toWorld = node().LocalToWorld();
    const Inverse& inverse = InverseOf(toWorld);
    if (inverse.flat) return {};
    const glm::mat3& toLocal = inverse.toLocal;
    // `toLocal` has no translation, so the node's position comes off before it is applied.
    // `center` is in the node's space and comes off after, which leaves a box around zero.
    const Vec3 origin = toLocal * (ray.origin - Vec3(toWorld[3])) - center;
    const Vec3 direction = toLocal * ray.direction;
    const Vec3 half = HalfSize();

    float enter = -Physics::kEndless;
    float leave = Physics::kEndless;
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to this pair of faces is either between them all along or never. Dividing
        // here could give 0/0 for an origin right on a face.
        if (direction[axis] == 0) {
            if (std::abs(origin[axis]) > half[axis]) return {};
            continue;
        }
        const float low = (-half[axis] - origin[axis]) / direction[axis];
        const float high = (half[axis] - origin[axis]) / direction[axis];
        // With half 1, origin -3 and direction 2, `low` is 1 and `high` is 2. A negative direction
        // swaps the two, hence the min and max.
        enter = std::max(enter, std::min(low, high));
        leave = std::min(leave, std::max(low, high));
    }
    // A negative `enter` means that the box is behind the ray or around its start. Equality with
    // `leave` has to count as a hit: a `BoxCollider2D` has no depth, so its z axis gives the same
    // number for both.
    if (enter < 0 || enter > leave) return {};
    return enter;
}

Bounds Collider::WorldBounds() const {
    return Bounds{center - HalfSize(), center + HalfSize()}.Transformed(node().LocalToWorld());
}

void Collider::Describe(Settings& s) {
    s("center", center);
    s("size", size);
}

namespace Physics {
namespace {

// Takes the ray by value, since it normalizes the direction so that `length` and the reported
// distances are in world units.
template <class Kind>
std::vector<RaycastHit> Hits(Ray ray, float length, uint32_t mask) {
    ray.direction = Math::Normalized(ray.direction);
    std::vector<RaycastHit> hits;
    for (Collider* collider : Roster<Collider>::All()) {
        if (!(mask & LayerMask::Of(collider->node().Layer()))) continue;
        const std::optional<float> distance = collider->Intersect(ray);
        if (!distance || *distance > length || !ObjectCast<Kind>(collider)) continue;
        hits.push_back({collider, collider->NodeRef(), ray.At(*distance), *distance});
    }
    // A stable sort leaves hits at equal distances in roster order, so that `Nearest` picks among
    // ties the same way for the same roster.
    std::stable_sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.distance < b.distance; });
    return hits;
}

std::optional<RaycastHit> Nearest(const std::vector<RaycastHit>& hits) {
    return hits.empty() ? std::nullopt : std::optional(hits.front());
}

}  // namespace

std::optional<RaycastHit> Raycast(const Ray& ray, float length, uint32_t mask) {
    return Nearest(Hits<BoxCollider>(ray, length, mask));
}

std::optional<RaycastHit> Raycast2D(const Ray& ray, float length, uint32_t mask) {
    return Nearest(Hits<BoxCollider2D>(ray, length, mask));
}

std::vector<RaycastHit> RaycastAll(const Ray& ray, float length, uint32_t mask) {
    return Hits<BoxCollider>(ray, length, mask);
}

namespace {

// Where along the ray it crosses the triangle, from either side.
std::optional<float> Crossing(const Ray& ray, const Vec3& a, const Vec3& b, const Vec3& c) {
    constexpr float kParallel = 1e-9f;
    // `u` and `v` below are the shares of `b` and `c` in the crossing point, and `a` has the rest.
    // The absolute value in the next test is what lets both sides of the triangle count.
    const Vec3 ab = b - a, ac = c - a;
    const Vec3 across = glm::cross(ray.direction, ac);
    const float determinant = glm::dot(ab, across);
    if (std::abs(determinant) < kParallel) return {};
    const Vec3 fromA = ray.origin - a;
    const float u = glm::dot(fromA, across) / determinant;
    if (u < 0 || u > 1) return {};
    const Vec3 up = glm::cross(fromA, ab);
    const float v = glm::dot(ray.direction, up) / determinant;
    // Each share may be in range while the point is still outside: 0.7 and 0.5 add up to 1.2,
    // which lies beyond the edge from `b` to `c`.
    if (v < 0 || u + v > 1) return {};
    const float along = glm::dot(ac, up) / determinant;
    return along >= 0 ? std::optional(along) : std::nullopt;
}

}  // namespace

// Tests every solid triangle of each enabled renderer that has a mesh, with no early way out.
// Translucent triangles are not looked at.
std::optional<float> SeenAlong(const Ray& ray, const Node& model) {
    const Vec3 direction = Math::Normalized(ray.direction);
    std::optional<float> nearest;
    for (const Ref<MeshRenderer>& renderer : model.GetAllInChildren<MeshRenderer>()) {
        if (!renderer->Enabled() || !renderer->GetMesh()) continue;
        // The same distances in the mesh's own space, as the ray is carried there whole.
        const Mat4 toLocal = glm::inverse(renderer->node().LocalToWorld());
        // The direction must not be normalized again here. In a mesh scaled by 2 it becomes 0.5
        // long, so a face 3 local units away gives 6, the world distance, which can be compared
        // between meshes.
        const Ray local{Vec3(toLocal * Vec4(ray.origin, 1)), Vec3(toLocal * Vec4(direction, 0))};
        const MeshData& mesh = renderer->GetMesh()->Data();
        // Writing the bound as `i + 2 < size` also holds for an empty list, where `size - 2` would
        // wrap around.
        for (size_t i = 0; i + 2 < mesh.solid.size(); i += 3) {
            const std::optional<float> along =
                Crossing(local, mesh.vertices[mesh.solid[i]].position, mesh.vertices[mesh.solid[i + 1]].position,
                         mesh.vertices[mesh.solid[i + 2]].position);
            if (along && (!nearest || *along < *nearest)) nearest = along;
        }
    }
    return nearest;
}

}  // namespace Physics
}  // namespace tamwick
