/*
 * Collects triangles into batches of equal state and draws each batch with one call. `Add` drops
 * what lies outside its clip, picks a batch and appends to one vertex list shared by all batches.
 * `Submit` uploads everything, then sets shader, textures and scissor for one batch after another.
 * A frame goes through `Clear`, `Add` and `Submit` in that order; states hold plain texture
 * pointers, so the textures have to live until `Submit` is done.
 */
#include "engine/canvas/draw_list.h"

#include <GLES3/gl3.h>

#include <fmt/format.h>
#include <array>
#include <map>

#include "engine/gfx/gfx.h"

namespace tamwick {
namespace {

// Positions arrive in pixels: on a screen 1080 high, 0 becomes -1, 540 becomes 0 and 1080 becomes
// 1.
constexpr std::string_view VertexSource = R"(
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
uniform vec2 screenSize;
uniform vec2 stencilOrigin, stencilPerX, stencilPerY;
out vec2 vUv, vOnStencil;
out vec4 vColor;
void main() {
    vUv = uv;
    vOnStencil = stencilOrigin + position.x * stencilPerX + position.y * stencilPerY;
    vColor = color;
    gl_Position = vec4(position / screenSize * 2.0 - 1.0, 0.0, 1.0);
})";

// `Across` gives the share of one slice, from nothing before it to its full width after it, and
// the sum is the texture coordinate. With lines at 0, 20, 180 and 200 and coordinates 0, 0.25,
// 0.75 and 1, the point 60 gets 0.25 + 0.5 * 40 / 160 = 0.375. The lower bound of 1e-3 keeps an
// empty slice from dividing by zero. The stencil's alpha scales all four channels because the
// colour is premultiplied.
constexpr std::string_view FragmentSource = R"(
uniform sampler2D picture, stencil;
uniform highp vec4 slices[4];  // xy: a slicing line on each axis; zw: its texture coordinate
in highp vec2 vUv, vOnStencil;
in vec4 vColor;
out vec4 result;
highp vec2 Across(highp vec4 from, highp vec4 to) {
    return (to.zw - from.zw) * clamp((vOnStencil - from.xy) / max(to.xy - from.xy, 1e-3), 0.0, 1.0);
}
void main() {
    result = vColor;
#if TEXTURED
    result *= texture(picture, vUv);
#endif
#if GREY
    result.rgb = vec3(dot(result.rgb, vec3(0.3, 0.59, 0.11)));
#endif
#if STENCIL
    highp vec2 uv = slices[0].zw + Across(slices[0], slices[1]) + Across(slices[1], slices[2]) +
                    Across(slices[2], slices[3]);
    result *= texture(stencil, uv).a;
#endif
})";

void SetStencil(const Gfx::Program& program, const DrawList::Stencil& stencil) {
    std::array<Vec4, 4> slices;
    for (size_t i = 0; i < slices.size(); ++i) slices[i] = Vec4(stencil.slices.points[i], stencil.slices.uvs[i]);
    // The stencil is on texture unit 1. The `picture` sampler is not set here or in `Apply` and
    // relies on GLSL's initial value of 0, the unit to which `Apply` binds the picture.
    program.Set("stencil", 1);
    program.Set("stencilOrigin", stencil.origin);
    program.Set("stencilPerX", stencil.perX);
    program.Set("stencilPerY", stencil.perY);
    program.Set("slices", std::span<const Vec4>(slices));
    stencil.texture->Bind(1);
}

// Each state gets a shader that does only what it needs: without a graphics card every step costs, on every pixel.
void Apply(const DrawList::State& state, Vec2 screenSize) {
    static std::map<std::array<bool, 3>, Gfx::Program> programs;
    const DrawList::Stencil& stencil = state.stencil;
    // The white texture counts as none, since multiplying by white changes nothing. Three flags
    // make at most eight programs, each built when first needed.
    const std::array steps{state.texture && state.texture != Texture::White().get(), state.grey, !!stencil.texture};
    const auto [textured, grey, cut] = steps;
    if (!programs.contains(steps)) {
        constexpr auto Source = "#define TEXTURED {:d}\n#define GREY {:d}\n#define STENCIL {:d}\n{}";
        programs.try_emplace(steps, VertexSource, fmt::format(Source, textured, grey, cut, FragmentSource));
    }
    const Gfx::Program& program = programs.at(steps);
    program.Use();
    program.Set("screenSize", screenSize);
    if (cut) SetStencil(program, stencil);
    if (textured) state.texture->Bind(0);
}

void SetScissor(const Rect& clip) {
    const Vec2i min(glm::round(clip.Min()));
    const Vec2i max(glm::round(clip.Max()));
    glScissor(min.x, min.y, max.x - min.x, max.y - min.y);
}

void DescribeAttribute(GLuint index, GLint size, GLenum type, size_t offset) {
    glEnableVertexAttribArray(index);
    // Anything but floats is normalized, so a colour byte of 255 reaches the shader as 1.
    glVertexAttribPointer(index, size, type, type != GL_FLOAT, sizeof(DrawList::Vertex),
                          reinterpret_cast<const void*>(offset));
}

}  // namespace

void DrawList::Clear() {
    m_Vertices.clear();
    m_Batches.clear();
}

bool DrawList::Add(const State& state, std::span<const Vertex> vertices, std::span<const uint32_t> indices) {
    // Has to come before `vertices.front()`, which needs at least one vertex.
    if (indices.empty()) return false;
    Vec2 min = vertices.front().position;
    Vec2 max = min;
    for (const Vertex& vertex : vertices) {
        min = glm::min(min, vertex.position);
        max = glm::max(max, vertex.position);
    }
    const Rect bounds = Rect::FromCorners(min, max);
    if (!bounds.Overlaps(state.clip)) return false;

    Batch& batch = BatchFor(state, bounds);
    batch.covered.push_back(bounds);
    // Shifts the indices past the vertices already stored, so it must precede the insertion below:
    // with 8 stored, index 2 becomes 10.
    for (const uint32_t index : indices) batch.indices.push_back(m_Vertices.size() + index);
    m_Vertices.insert(m_Vertices.end(), vertices.begin(), vertices.end());
    return true;
}

// A graphic may join an earlier batch as long as it passes under nothing that it ought to cover.
DrawList::Batch& DrawList::BatchFor(const State& state, const Rect& bounds) {
    // Searches from the newest batch back. A picture, a text over it and a second picture of the
    // first one's state make two batches if the second picture is clear of the text, and three if
    // it overlaps the text.
    for (auto batch = m_Batches.rbegin(); batch != m_Batches.rend(); ++batch) {
        if (batch->state == state) return *batch;
        if (std::ranges::any_of(batch->covered, [&](const Rect& other) { return other.Overlaps(bounds); })) break;
    }
    return m_Batches.emplace_back(Batch{.state = state});
}

void DrawList::Upload() {
    if (m_VertexArray == 0) {
        glGenVertexArrays(1, &m_VertexArray);
        glGenBuffers(2, m_Buffers);
        glBindVertexArray(m_VertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, m_Buffers[0]);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_Buffers[1]);
        DescribeAttribute(0, 2, GL_FLOAT, offsetof(Vertex, position));
        DescribeAttribute(1, 2, GL_FLOAT, offsetof(Vertex, uv));
        DescribeAttribute(2, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
    }
    std::vector<uint32_t> indices;
    for (const Batch& batch : m_Batches) indices.insert(indices.end(), batch.indices.begin(), batch.indices.end());
    // The vertex array remembers the index buffer but not the `GL_ARRAY_BUFFER` binding, so just
    // the latter is bound again.
    glBindVertexArray(m_VertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_Buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, m_Vertices.size() * sizeof(Vertex), m_Vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(uint32_t), indices.data(), GL_STREAM_DRAW);
}

int DrawList::Submit(Vec2 screenSize) {
    if (m_Batches.empty()) return 0;
    Upload();
    Gfx::SetBlending(true);
    // Without a depth test the order of the batches alone decides what is on top. Culling is off
    // as well, since a mirrored node turns its triangles round.
    Gfx::SetDepth(false, false);
    Gfx::SetBackFaceCulling(false);
    glEnable(GL_SCISSOR_TEST);
    size_t firstIndex = 0;
    for (const Batch& batch : m_Batches) {
        Apply(batch.state, screenSize);
        SetScissor(batch.state.clip);
        Gfx::DrawTriangles(firstIndex, batch.indices.size());
        // Batches lie in the index buffer in the order in which `Upload` joined them: after
        // batches of 6 and 12 indices the third starts at 18.
        firstIndex += batch.indices.size();
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    return static_cast<int>(m_Batches.size());
}

}  // namespace tamwick
