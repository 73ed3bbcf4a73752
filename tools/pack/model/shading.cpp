/*
 * Works out light and shadow for finished meshes. Sky looks at a model from directions spread over
 * the upper half of space and keeps a depth picture of each; Shade asks Openness how much of them
 * a point can see and darkens the vertex colours to match. GroundShadow drops points onto the
 * ground, wraps them in a hull and gives that a soft rim. AppendMesh brings meshes into one space,
 * which Sculpture needs both to gather the model for Sky and to put the shadows back into their
 * nodes.
 */
#include "pack/model/shading.h"

#include "pack/image/effects.h"
#include "pack/model/raster.h"
#include "pack/model/surface.h"

namespace tamwick::pack {
namespace {

constexpr int ViewCount = 24;
constexpr int Resolution = 128;
// What a colour is multiplied by in the deepest corner. The sky's light is cool there, so this leans the other way.
constexpr Vec3 CornerTint{0.76f, 0.70f, 0.70f};
constexpr float GroundReach = 0.6f;
constexpr float GroundShade = 0.2f;
// So little cover is not shown at all, which keeps open faces in their own colour.
constexpr float Clearness = 1.15f;

// Shadows are kept shorter than the sun would make them, so that a town stays bright.
constexpr float ShadowLength = 0.55f;
// A small shadow makes do with few corners.
constexpr float ShadowCornersPerUnit = 4;

// A vertex is often buried where two shapes meet, so its light is measured a little way into its faces.
std::vector<Vec3> Probes(const MeshData& mesh) {
    constexpr float Inset = 0.12f;
    // Each sum holds the centres of a vertex's triangles and, in w, their number. A vertex without
    // solid triangles keeps its position, which also avoids dividing by zero.
    std::vector<Vec4> sums(mesh.vertices.size(), Vec4(0));
    for (size_t at = 0; at < mesh.solid.size(); at += 3) {
        Vec3 centre(0);
        for (size_t corner = at; corner < at + 3; ++corner) centre += mesh.vertices[mesh.solid[corner]].position / 3.0f;
        for (size_t corner = at; corner < at + 3; ++corner) sums[mesh.solid[corner]] += Vec4(centre, 1);
    }
    std::vector<Vec3> probes;
    for (size_t index = 0; index < sums.size(); ++index) {
        const Vec3 position = mesh.vertices[index].position;
        probes.push_back(sums[index].w > 0 ? Math::MoveTowards(position, Vec3(sums[index]) / sums[index].w, Inset)
                                           : position);
    }
    return probes;
}

// Counter-clockwise, by Andrew's monotone chain.
Outline ConvexHull(Outline points) {
    std::ranges::sort(points, {}, [](Vec2 point) { return std::pair(point.x, point.y); });
    Outline hull;
    // The first pass builds the lower chain from left to right, the second the upper one back
    // again. Each gives up its last point, with which the other begins. A single point therefore
    // leaves nothing, and points on one line leave fewer than three corners.
    for (int half = 0; half < 2 && !points.empty(); ++half) {
        const size_t start = hull.size();
        for (const Vec2& point : points) {
            // Counting from `start` keeps the second pass from taking the first chain apart.
            // Clockwise and nearly straight turns are removed, and so are duplicates, whose cross
            // product is 0.
            while (hull.size() >= start + 2 &&
                   Cross(hull.back() - hull[hull.size() - 2], point - hull.back()) <= 1e-6f) {
                hull.pop_back();
            }
            hull.push_back(point);
        }
        hull.pop_back();
        std::ranges::reverse(points);
    }
    return hull;
}

// Drops the corners that matter least.
void Simplify(Outline& hull, size_t corners) {
    while (hull.size() > corners) {
        std::vector<float> areas;
        for (size_t at = 0; at < hull.size(); ++at) {
            const Vec2 before = hull[(at + hull.size() - 1) % hull.size()], after = hull[(at + 1) % hull.size()];
            // Twice the area that would be lost with this corner. It is measured anew after each
            // removal, because the neighbours then span other triangles.
            areas.push_back(Cross(hull[at] - before, after - hull[at]));
        }
        hull.erase(hull.begin() + (std::ranges::min_element(areas) - areas.begin()));
    }
}

}  // namespace

Sky::Sky(const MeshData& model) {
    std::vector<Vec3> points;
    for (const MeshVertex& vertex : model.vertices) points.push_back(vertex.position);
    m_Bounds = BoundsOf(points);
    // The diagonal covers 126 of the 128 texels, so the model fits from any direction with a texel
    // to spare on either side.
    m_Texel = std::max(glm::length(m_Bounds.Size()), 0.01f) / (Resolution - 2);

    constexpr float GoldenAngle = 137.508f;
    for (int index = 0; index < ViewCount; ++index) {
        // Equal steps in height cover equal areas of the half sphere. They run from about 0.02 to
        // 0.98 and so never point straight up, where the cross product below would be zero.
        const float height = (static_cast<float>(index) + 0.5f) / ViewCount;
        const Vec2 round = OnCircle(GoldenAngle * static_cast<float>(index)) * std::sqrt(1 - height * height);
        const Vec3 direction(round.x, height, round.y);
        const Vec3 across = glm::normalize(glm::cross(direction, Vec3(0, 1, 0)));
        View view{direction, glm::transpose(glm::mat3(across, glm::cross(direction, across), direction)),
                  std::vector<float>(Resolution * Resolution, -INFINITY)};
        // The list is used again for projected positions, as the bounds have already been taken
        // from it.
        for (size_t at = 0; at < points.size(); ++at) points[at] = Project(view, model.vertices[at].position);
        for (size_t at = 0; at < model.solid.size(); at += 3) {
            Rasterize(
                points[model.solid[at]], points[model.solid[at + 1]], points[model.solid[at + 2]], Vec2i(Resolution),
                [&](size_t pixel, float depth, Vec3) { view.m_Depth[pixel] = std::max(view.m_Depth[pixel], depth); });
        }
        m_Views.push_back(std::move(view));
    }
}

// In texels; z rises towards the sky.
Vec3 Sky::Project(const View& view, Vec3 point) const {
    return view.m_Axes * (point - m_Bounds.Center()) / m_Texel + Resolution / 2.0f;
}

float Sky::Openness(Vec3 point, Vec3 normal) const {
    constexpr float Bias = 1.5f;
    // Counts as half open what faces no view at all.
    float open = 0.05f, total = 0.1f;
    for (const View& view : m_Views) {
        const float weight = glm::dot(normal, view.m_Direction);
        if (weight <= 0) continue;
        // The point is moved off its face by 1.5 texels, and the depth test allows as much again,
        // so that a face does not shade itself.
        const Vec3 seen = Project(view, point + normal * m_Texel * Bias);
        const Vec2i pixel = glm::clamp(Vec2i(seen), 0, Resolution - 1);
        total += weight;
        if (view.m_Depth[pixel.y * Resolution + pixel.x] < seen.z + Bias) open += weight;
    }
    return open / total;
}

void Sky::Shade(MeshData& mesh, const Mat4& toModel, float strength) const {
    const std::vector<Vec3> probes = Probes(mesh);
    for (size_t index = 0; index < probes.size(); ++index) {
        MeshVertex& vertex = mesh.vertices[index];
        if (vertex.normal == Vec3(0) || vertex.color.a < 255) continue;
        const Vec3 point(toModel * Vec4(probes[index], 1));
        const Vec3 normal = Math::Normalized(glm::mat3(toModel) * vertex.normal);
        const float nearGround = 1 - Math::Clamp01((point.y - m_Bounds.min.y) / GroundReach);
        // At the foot of a wall with an openness of 0.5 this is 1 - 0.575 + 0.2 = 0.625, so at a
        // strength of 1 red is multiplied by 0.85. From an openness of about 0.87 the first part
        // is 0.
        const float depth = std::max(0.0f, 1 - Openness(point, normal) * Clearness) +
                            GroundShade * nearGround * (1 - std::max(0.0f, normal.y));
        const Vec3 tint = glm::mix(Vec3(1), CornerTint, std::min(depth, 1.0f) * strength);
        vertex.color = ToRgba(ToVector(vertex.color) * Vec4(tint, 1));
    }
}

MeshData GroundShadow(const std::vector<Vec3>& points, float ground, bool leaning) {
    const Vec2 lean = leaning ? Vec2(kTowardsSun.x, kTowardsSun.z) / -kTowardsSun.y * ShadowLength : Vec2(0);
    Outline cast;
    for (const Vec3& point : points) cast.push_back(Vec2(point.x, point.z) + lean * std::max(0.0f, point.y - ground));
    Outline hull = ConvexHull(std::move(cast));
    Simplify(hull, std::clamp<size_t>(std::lround(glm::length(BoundsOf(points).Size()) * ShadowCornersPerUnit), 6, 12));
    if (hull.size() < 3) return {};

    const auto count = static_cast<uint32_t>(hull.size());
    const Vec2 middle = std::accumulate(hull.begin(), hull.end(), Vec2(0)) / static_cast<float>(count);
    MeshData shadow;
    for (uint32_t at = 0; at < count; ++at) {
        const Vec2 out = hull[at] - middle;
        // The rim reaches equally far in and out, at most 30 percent of the way to the middle, so
        // the inner ring cannot fold over: 0.12 at a distance of 0.4, and 0.16 at 2.
        const Vec2 blur = Math::Normalized(out) * std::min(0.16f, glm::length(out) * 0.3f);
        Rgba clear = kShadowColor;
        clear.a = 0;
        for (const auto& [point, color] :
             {std::pair(hull[at] - blur, kShadowColor), std::pair(hull[at] + blur, clear)}) {
            shadow.vertices.push_back({.position = {point.x, ground + kShadowHeight, point.y}, .color = color});
        }
        // Even indices form the dark inner ring, odd ones the clear outer ring. Each side gets two
        // triangles of rim, and a fan from vertex 0 fills the inside. They wind against the hull's
        // order in x and z, which makes them face up.
        const uint32_t inner = at * 2, next = (at + 1) % count * 2;
        shadow.translucent.insert(shadow.translucent.end(), {inner, next + 1, inner + 1, inner, next, next + 1});
        if (at > 0 && next > 0) shadow.translucent.insert(shadow.translucent.end(), {0, next, inner});
    }
    return shadow;
}

void AppendMesh(MeshData& to, const MeshData& mesh, const Mat4& transform) {
    const auto first = static_cast<uint32_t>(to.vertices.size());
    for (MeshVertex vertex : mesh.vertices) {
        vertex.position = Vec3(transform * Vec4(vertex.position, 1));
        vertex.normal = Math::Normalized(glm::mat3(transform) * vertex.normal);
        to.vertices.push_back(vertex);
    }
    const bool mirrored = glm::determinant(transform) < 0;
    for (size_t at = 0; at < mesh.solid.size(); ++at) {
        // Reads each triangle backwards when the transform mirrors: corners 0, 1, 2 come from 2,
        // 1, 0.
        to.solid.push_back(first + mesh.solid[mirrored ? at + 2 - at % 3 * 2 : at]);
    }
    for (const uint32_t index : mesh.translucent) to.translucent.push_back(first + index);
}

}  // namespace tamwick::pack
