/*
 * Helpers that append translucent quads to a renderer's triangle lists. A rectangle is first
 * carried into world space and then added as a quad.
 */
#include "engine/world/geometry.h"

namespace tamwick {

// Each axis lands on its column of the matrix, so the column's length is its scale. The fourth
// column only moves things and is left out.
float LargestScale(const Mat4& matrix) {
    return std::max({glm::length(Vec3(matrix[0])), glm::length(Vec3(matrix[1])), glm::length(Vec3(matrix[2]))});
}

void Geometry::Clear() {
    vertices.clear();
    solid.clear();
    translucent.clear();
    texture.reset();
}

void Geometry::AddQuad(const std::array<Vec3, 4>& corners, Vec2 uvMin, Vec2 uvMax, Rgba color) {
    // Indices count from the vertices already there, so quads can be added one after another. With
    // four present, the indices are 4, 5, 6 and 4, 6, 7.
    const auto first = uint32_t(vertices.size());
    vertices.push_back({corners[0], color, uvMin});
    vertices.push_back({corners[1], color, {uvMin.x, uvMax.y}});
    vertices.push_back({corners[2], color, uvMax});
    vertices.push_back({corners[3], color, {uvMax.x, uvMin.y}});
    translucent.insert(translucent.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void Geometry::AddRect(const Mat4& toWorld, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Rgba color) {
    // The matrix's z column is missing because z is 0 throughout the rectangle.
    const auto at = [&toWorld](float x, float y) { return Vec3(toWorld[0] * x + toWorld[1] * y + toWorld[3]); };
    AddQuad({at(min.x, min.y), at(min.x, max.y), at(max.x, max.y), at(max.x, min.y)}, uvMin, uvMax, color);
}

}  // namespace tamwick
