/*
 * Draws a fixed scene whose cost depends on the machine and the picture size alone. The
 * constructor builds the triangles once and puts them into the vertex pool; each Draw then sets
 * all the state it needs, renders into the multisampled buffer and resolves that into the picture.
 */
#include "bench/floor.h"

#include <GLES3/gl3.h>
#include <numeric>

namespace tamwick::bench {
namespace {

// Column and row numbers also serve as colour bytes below, so either count above 256 would wrap.
constexpr int kColumns = 250;
constexpr int kRows = 160;

constexpr std::string_view kVertexShader = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec4 color;
out vec4 tint;
void main() {
    gl_Position = vec4(position, 1.0);
    tint = color;
}
)";

constexpr std::string_view kFragmentShader = R"(
in vec4 tint;
out vec4 result;
void main() { result = tint; }
)";

// In clip space: the ground, then a triangle over half of each cell of a grid.
std::vector<WorldVertex> Corners() {
    std::vector<WorldVertex> corners;
    const auto addTriangle = [&](Vec2 corner, Vec2 size, float depth, Rgba color) {
        for (const Vec2& offset : {Vec2(0), Vec2(0, size.y), Vec2(size.x, 0)}) {
            corners.push_back({Vec3(corner + offset, depth), color});
        }
    };
    constexpr Rgba kGrass{110, 190, 70, 255};
    addTriangle(Vec2(-1), Vec2(2), 0.5f, kGrass);
    // The negative size starts from the opposite corner and yields the other half of the screen.
    addTriangle(Vec2(1), Vec2(-2), 0.5f, kGrass);
    const Vec2 cell = 2.0f / Vec2(kColumns, kRows);
    for (int y = 0; y < kRows; ++y) {
        for (int x = 0; x < kColumns; ++x)
            addTriangle(Vec2(x, y) * cell - 1.0f, cell, 0, {uint8_t(x), uint8_t(y), 0, 255});
    }
    return corners;
}

}  // namespace

Floor::Floor(Vec2i size)
    : m_Program(kVertexShader, kFragmentShader), m_Buffer(size), m_Picture(RenderTexture::Create(size.x, size.y)) {
    const std::vector<WorldVertex> corners = Corners();
    while (!m_Pool.Take(static_cast<uint32_t>(corners.size()))) m_Pool.StartOver();
    m_Pool.Write(0, corners);
    // No corners are shared, so index i simply names corner i, which holds because they were
    // written from 0.
    m_Indices.resize(corners.size());
    std::iota(m_Indices.begin(), m_Indices.end(), 0);
}

void Floor::Draw() {
    m_Buffer.BindAsTarget({m_Picture->Width(), m_Picture->Height()});
    Gfx::Clear(Color::Black());
    Gfx::SetBlending(false);
    Gfx::SetDepth(true, true);
    Gfx::SetBackFaceCulling(false);
    m_Program.Use();
    m_Pool.Bind(m_Indices);
    Gfx::DrawTriangles(0, m_Indices.size());
    m_Buffer.ResolveInto(*m_Picture);
    // Waits for the GPU, so that a clock read around Draw covers the rendering and not just the
    // handing over of commands.
    glFinish();
}

}  // namespace tamwick::bench
