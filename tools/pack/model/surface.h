#pragma once

#include <array>
#include <vector>

#include "engine/base/math.h"

namespace tamwick::pack {

using Outline = std::vector<Vec2>;

// The uncoloured triangles of one shape. Their winding means nothing yet: the normals say which way they face.
struct Surface {
    struct Point {
        Vec3 m_Position;
        Vec3 m_Normal;
        float m_Shade = 1;
        bool m_Wall = false;  // takes a roof's wall colour
    };
    using Triangle = std::array<uint32_t, 3>;

    std::vector<Point> m_Points;
    std::vector<Triangle> m_Triangles;

    uint32_t Add(Vec3 position, Vec3 normal);
    void AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
    // A flat convex face, turned towards `outwards`.
    void AddFace(const std::vector<Vec3>& corners, Vec3 outwards);
    void Append(const Surface& other, float shade = 1);

    void Transform(const Mat4& matrix);
    // Gives every triangle corners of its own, with its own normal.
    void MakeFlat();
    // Moves each point by up to `amount`; points that coincide stay together.
    void Dent(float amount, uint64_t seed);
    Bounds Extent() const;
    // Not normalised; along the winding.
    Vec3 FaceNormal(const Triangle& triangle) const;
    bool WindsAgainstNormals(const Triangle& triangle) const;
};

// An outline in the plane of the first two axes, facing along the third. It may be concave.
Surface FlatPolygon(const Outline& outline, const glm::mat3& axes);
// The same between two distances along the third axis.
Surface Prism(const Outline& outline, const glm::mat3& axes, float from, float to);
// A profile of (radius, height), from the bottom up, swept about the y axis from +x towards +z.
Surface Revolve(const Outline& profile, int sides, float arcDegrees);

// Cuts the corners of a line, `times` over.
template <class Point>
std::vector<Point> Rounded(std::vector<Point> points, int times, bool closed) {
    for (; times > 0; --times) {
        std::vector<Point> cut;
        for (size_t at = 0; at + (closed ? 0 : 1) < points.size(); ++at) {
            const Point next = points[(at + 1) % points.size()];
            cut.insert(cut.end(), {glm::mix(points[at], next, 0.25f), glm::mix(points[at], next, 0.75f)});
        }
        if (!closed) cut.front() = points.front();
        if (!closed) cut.back() = points.back();
        points = std::move(cut);
    }
    return points;
}

inline float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
inline Vec2 OnCircle(float degrees) { return {std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees))}; }
// Outwards, for an edge of a counter-clockwise outline.
inline Vec2 EdgeNormal(Vec2 from, Vec2 to) { return Math::Normalized(Vec2(to.y - from.y, from.x - to.x)); }

}  // namespace tamwick::pack
