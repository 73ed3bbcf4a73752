#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/base/math.h"

namespace tamwick {

struct CanvasVertex {
    Vec2 position{0};  // in the node's own space
    Vec2 uv{0};
    Color color{1, 1, 1, 1};  // multiplied by the graphic's colour when drawn
};

// The triangles of one graphic.
struct CanvasMesh {
    std::vector<CanvasVertex> vertices;
    std::vector<uint32_t> indices;

    void AddVertex(Vec2 position, Vec2 uv = Vec2(0), Color color = {1, 1, 1, 1});
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    // `uvMin` goes to the corner `min`. An empty quad is left out.
    void AddQuad(Vec2 min, Vec2 max, Vec2 uvMin = Vec2(0), Vec2 uvMax = Vec2(1), Color color = {1, 1, 1, 1});
    // A convex outline, or one that is wholly seen from its first vertex.
    void AddFan(std::span<const CanvasVertex> outline);
    void Clear();
};

}  // namespace tamwick
