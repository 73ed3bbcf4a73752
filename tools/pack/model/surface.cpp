/*
 * Builds triangle meshes from flat outlines and reworks them in place. FlatPolygon, Prism and
 * Revolve first tidy their line, then lay it into space through a 3x3 matrix whose columns are the
 * outline's two axes and the direction it faces. Cap fills areas by way of Triangulate, and
 * EdgeNormals supplies the shading of the sides. Triangles refer to points by index, so the order
 * of the points must not change without rewriting the triangles. Winding is not kept consistent: a
 * point's normal tells outside from inside.
 */
#include "pack/model/surface.h"

#include "pack/source/dice.h"

namespace tamwick::pack {
namespace {

// Faces that meet at less than about 50 degrees are shaded as one curved surface.
constexpr float SmoothCosine = 0.64f;

// Blends the normals of two edges at their shared corner if the bend is gentle. Edges of a regular
// octagon turn by 45 degrees, cosine 0.71, and blend; those of a hexagon turn by 60, cosine 0.5,
// and keep a crease.
Vec2 CornerNormal(Vec2 own, Vec2 neighbour) {
    return glm::dot(own, neighbour) > SmoothCosine ? glm::normalize(own + neighbour) : own;
}

// The normals at both ends of an edge of a line.
std::array<Vec2, 2> EdgeNormals(const Outline& line, size_t edge, bool closed) {
    const auto at = [&](size_t index) { return line[index % line.size()]; };
    const Vec2 own = EdgeNormal(at(edge), at(edge + 1));
    // Adding the size before taking one away keeps the unsigned index from wrapping at edge 0. The
    // ends of an open line have no neighbour to blend with.
    const Vec2 before = closed || edge > 0 ? EdgeNormal(at(edge + line.size() - 1), at(edge)) : own;
    const Vec2 after = closed || edge + 2 < line.size() ? EdgeNormal(at(edge + 1), at(edge + 2)) : own;
    return {CornerNormal(own, before), CornerNormal(own, after)};
}

// Drops repeated points, whose edges have no direction, and settles the turn that IsEar and
// EdgeNormal rely on. The sum is twice the signed area: (0,0), (0,1), (1,1), (1,0) gives -2 and is
// reversed.
Outline CounterClockwise(Outline outline) {
    outline.erase(std::unique(outline.begin(), outline.end()), outline.end());
    if (outline.size() > 1 && outline.front() == outline.back()) outline.pop_back();
    float area = 0;
    for (size_t at = 0; at < outline.size(); ++at) area += Cross(outline[at], outline[(at + 1) % outline.size()]);
    if (area < 0) std::ranges::reverse(outline);
    return outline;
}

bool IsEar(const Outline& outline, const std::vector<uint32_t>& left, const Surface::Triangle& corners) {
    const Vec2 a = outline[corners[0]], b = outline[corners[1]], c = outline[corners[2]];
    // Only a strict left turn can be cut off. Points are compared by position, so a second point
    // lying exactly on a corner does not block the ear, while one on an edge does.
    return Cross(b - a, c - b) > 0 && std::ranges::none_of(left, [&](uint32_t index) {
               const Vec2 p = outline[index];
               if (p == a || p == b || p == c) return false;
               return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
           });
}

// Ear clipping. An outline that crosses itself is left partly unfilled.
std::vector<Surface::Triangle> Triangulate(const Outline& outline) {
    std::vector<uint32_t> left(outline.size());
    std::iota(left.begin(), left.end(), 0);
    std::vector<Surface::Triangle> triangles;
    // `misses` counts failures in a row, so a whole round without an ear ends the loop. A square
    // yields {3, 0, 1}, then {1, 2, 3}, and stops with two indices left.
    for (size_t at = 0, misses = 0; left.size() >= 3 && misses < left.size(); ++at) {
        at %= left.size();
        const Surface::Triangle corners{left[(at + left.size() - 1) % left.size()], left[at],
                                        left[(at + 1) % left.size()]};
        misses = IsEar(outline, left, corners) ? 0 : misses + 1;
        if (misses > 0) continue;
        triangles.push_back(corners);
        left.erase(left.begin() + static_cast<ptrdiff_t>(at));
    }
    return triangles;
}

Surface Cap(const Outline& outline, const glm::mat3& axes, float distance, float facing) {
    Surface cap{.m_Triangles = Triangulate(outline)};
    for (const Vec2& point : outline) cap.Add(axes * Vec3(point, distance), axes[2] * facing);
    return cap;
}

// Radius, up, and the direction of the sweep.
glm::mat3 SweepAxes(float degrees) {
    const Vec2 radial = OnCircle(degrees);
    return {Vec3(radial.x, 0, radial.y), Vec3(0, 1, 0), Vec3(-radial.y, 0, radial.x)};
}

}  // namespace

uint32_t Surface::Add(Vec3 position, Vec3 normal) {
    m_Points.push_back({position, normal});
    return static_cast<uint32_t>(m_Points.size() - 1);
}

void Surface::AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    m_Triangles.insert(m_Triangles.end(), {{a, b, c}, {a, c, d}});
}

void Surface::AddFace(const std::vector<Vec3>& corners, Vec3 outwards) {
    Vec3 normal(0);
    for (size_t at = 2; at < corners.size(); ++at) {
        normal += glm::cross(corners[at - 1] - corners[0], corners[at] - corners[0]);
    }
    if (normal == Vec3(0)) return;
    normal = glm::normalize(glm::dot(normal, outwards) < 0 ? -normal : normal);
    const uint32_t first = Add(corners[0], normal);
    for (uint32_t at = 1; at < corners.size(); ++at) {
        Add(corners[at], normal);
        if (at > 1) m_Triangles.push_back({first, first + at - 1, first + at});
    }
}

void Surface::Append(const Surface& other, float shade) {
    // Taken before the points are copied: the other surface's indices must shift by this much.
    // Shades multiply, so 0.5 appended at 0.5 ends at 0.25.
    const auto first = static_cast<uint32_t>(m_Points.size());
    for (const Point& point : other.m_Points) m_Points.emplace_back(point).m_Shade *= shade;
    for (const auto [a, b, c] : other.m_Triangles) m_Triangles.push_back({first + a, first + b, first + c});
}

void Surface::Transform(const Mat4& matrix) {
    // The cofactors serve as the inverse transpose, also when a scale of zero leaves no inverse.
    const glm::mat3 m(matrix);
    const glm::mat3 cofactors(glm::cross(m[1], m[2]), glm::cross(m[2], m[0]), glm::cross(m[0], m[1]));
    // Mirroring flips the sign of the cofactors. A scale of -1 on x gives the diagonal (1, -1,
    // -1), which this factor turns into (-1, 1, 1), so normals still point outwards.
    const float handedness = glm::determinant(m) < 0 ? -1 : 1;
    for (Point& point : m_Points) {
        point.m_Position = Vec3(matrix * Vec4(point.m_Position, 1));
        const Vec3 normal = cofactors * point.m_Normal * handedness;
        // A flattening scale can reduce a normal to zero; it then keeps its old direction.
        if (glm::dot(normal, normal) > 0) point.m_Normal = glm::normalize(normal);
    }
}

Vec3 Surface::FaceNormal(const Triangle& triangle) const {
    const Vec3 a = m_Points[triangle[0]].m_Position;
    return glm::cross(m_Points[triangle[1]].m_Position - a, m_Points[triangle[2]].m_Position - a);
}

bool Surface::WindsAgainstNormals(const Triangle& triangle) const {
    const auto [a, b, c] = triangle;
    return glm::dot(FaceNormal(triangle), m_Points[a].m_Normal + m_Points[b].m_Normal + m_Points[c].m_Normal) < 0;
}

void Surface::MakeFlat() {
    Surface flat;
    for (const Triangle& triangle : m_Triangles) {
        const Vec3 normal = FaceNormal(triangle) * (WindsAgainstNormals(triangle) ? -1.0f : 1.0f);
        if (glm::dot(normal, normal) == 0) continue;
        const auto first = static_cast<uint32_t>(flat.m_Points.size());
        for (const uint32_t corner : triangle) {
            flat.m_Points.emplace_back(m_Points[corner]).m_Normal = glm::normalize(normal);
        }
        flat.m_Triangles.push_back({first, first + 1, first + 2});
    }
    *this = std::move(flat);
}

void Surface::Dent(float amount, uint64_t seed) {
    for (Point& point : m_Points) {
        // An odd grid, so that round coordinates never fall on the edge of a cell.
        const glm::i64vec3 cell(glm::floor(point.m_Position * 211.37f + 0.31f));
        // The seed depends on the position and not on the normal, so copies of a corner on
        // different faces move alike and no gap opens between them.
        Dice dice(seed + static_cast<uint64_t>(cell.x * 73856093 + cell.y * 19349663 + cell.z * 83492791));
        for (int axis = 0; axis < 3; ++axis) point.m_Position[axis] += dice.Between(-amount, amount);
    }
}

Bounds Surface::Extent() const {
    if (m_Points.empty()) return {};
    Bounds bounds{m_Points[0].m_Position, m_Points[0].m_Position};
    for (const Point& point : m_Points) bounds.Include(point.m_Position);
    return bounds;
}

Surface FlatPolygon(const Outline& outline, const glm::mat3& axes) {
    return Cap(CounterClockwise(outline), axes, 0, 1);
}

Surface Prism(const Outline& given, const glm::mat3& axes, float from, float to) {
    const Outline outline = CounterClockwise(given);
    // The caps face away from each other even if the distances run backwards: from 2 to 0, the cap
    // at 0 faces -1 and the one at 2 faces +1.
    Surface prism = Cap(outline, axes, to, to < from ? -1 : 1);
    prism.Append(Cap(outline, axes, from, to < from ? 1 : -1));
    for (size_t edge = 0; edge < outline.size(); ++edge) {
        const std::array<Vec2, 2> normals = EdgeNormals(outline, edge, true);
        const auto corner = [&](size_t end, float distance) {
            return prism.Add(axes * Vec3(outline[(edge + end) % outline.size()], distance),
                             axes * Vec3(normals[end], 0));
        };
        const uint32_t a = corner(0, from), b = corner(1, from), c = corner(1, to), d = corner(0, to);
        prism.AddQuad(a, b, c, d);
    }
    return prism;
}

Surface Revolve(const Outline& given, int sides, float arcDegrees) {
    Outline profile = given;
    profile.erase(std::unique(profile.begin(), profile.end()), profile.end());
    // A closed profile gets an edge from its last point back to its first, an open one does not.
    // The profile must hold at least one point.
    const bool closed = glm::distance(profile.front(), profile.back()) < 1e-5f;
    if (closed) profile.pop_back();
    const bool whole = arcDegrees >= 360;
    const float step = arcDegrees / static_cast<float>(sides);
    // Half a step round, a four-sided shape is square to the axes.
    const float start = whole ? step / 2 : 0;

    Surface surface;
    for (size_t edge = 0; edge + (closed ? 0 : 1) < profile.size(); ++edge) {
        const std::array<Vec2, 2> normals = EdgeNormals(profile, edge, closed);
        // There is one column more than sides, so a full turn repeats its first column at the end.
        // Each column adds two points: the second has `low` at 2 and joins the first as (0, 2, 3,
        // 1).
        for (int side = 0; side <= sides; ++side) {
            const glm::mat3 axes = SweepAxes(start + step * static_cast<float>(side));
            const uint32_t low = surface.Add(axes * Vec3(profile[edge], 0), axes * Vec3(normals[0], 0));
            surface.Add(axes * Vec3(profile[(edge + 1) % profile.size()], 0), axes * Vec3(normals[1], 0));
            if (side > 0) surface.AddQuad(low - 2, low, low + 1, low - 1);
        }
    }
    if (!whole) {
        // A partial sweep is open at both ends. The third axis points along the sweep, so the
        // start faces against it and the end with it.
        surface.Append(Cap(CounterClockwise(profile), SweepAxes(0), 0, -1));
        surface.Append(Cap(CounterClockwise(profile), SweepAxes(arcDegrees), 0, 1));
    }
    return surface;
}

}  // namespace tamwick::pack
