/*
 * Builds a graphic's triangles as plain vertex and index lists, where quads are fans of four
 * corners.
 */
#include "engine/canvas/canvas_mesh.h"

namespace tamwick {

void CanvasMesh::AddVertex(Vec2 position, Vec2 uv, Color color) { vertices.push_back({position, uv, color}); }

void CanvasMesh::AddTriangle(uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); }

// The corners run from `min` up, across and down again, so the fan yields the triangles 0-1-2 and
// 0-2-3.
void CanvasMesh::AddQuad(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color color) {
    if (max.x <= min.x || max.y <= min.y) return;
    const CanvasVertex corners[] = {{min, uvMin, color},
                                    {{min.x, max.y}, {uvMin.x, uvMax.y}, color},
                                    {max, uvMax, color},
                                    {{max.x, min.y}, {uvMax.x, uvMin.y}, color}};
    AddFan(corners);
}

// Indices start at the vertices already present, so shapes can be appended one after another.
// Fewer than three points add no triangle.
void CanvasMesh::AddFan(std::span<const CanvasVertex> outline) {
    const auto first = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), outline.begin(), outline.end());
    for (uint32_t i = 2; i < outline.size(); ++i) AddTriangle(first, first + i - 1, first + i);
}

void CanvasMesh::Clear() {
    vertices.clear();
    indices.clear();
}

}  // namespace tamwick
