/*
 * Keeps all vertices in one buffer that fills from the front. Renderers take room and write into
 * it; Bind then uploads a picture's indices. StartOver reallocates the buffer and raises the
 * generation, after which every renderer must take room and write again.
 */
#include "engine/world/vertex_pool.h"

#include <GLES3/gl3.h>

namespace tamwick {
namespace {

void DescribeAttribute(GLuint location, GLint parts, GLenum type, size_t offset) {
    glEnableVertexAttribArray(location);
    // Types other than float are normalised, so colour bytes 0 to 255 reach the shader as 0 to 1.
    glVertexAttribPointer(location, parts, type, type != GL_FLOAT, sizeof(WorldVertex),
                          reinterpret_cast<const void*>(offset));
}

}  // namespace

VertexPool::VertexPool() {
    glGenVertexArrays(1, &m_VertexArray);
    glGenBuffers(1, &m_Vertices);
    glGenBuffers(1, &m_Indices);
    glBindVertexArray(m_VertexArray);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_Indices);
    // Leaves the vertex buffer bound, which the attribute pointers below record.
    Allocate();
    DescribeAttribute(0, 3, GL_FLOAT, offsetof(WorldVertex, position));
    DescribeAttribute(1, 4, GL_UNSIGNED_BYTE, offsetof(WorldVertex, color));
    DescribeAttribute(2, 2, GL_FLOAT, offsetof(WorldVertex, uv));
}

void VertexPool::Allocate() {
    glBindBuffer(GL_ARRAY_BUFFER, m_Vertices);
    glBufferData(GL_ARRAY_BUFFER, m_Capacity * sizeof(WorldVertex), nullptr, GL_DYNAMIC_DRAW);
}

std::optional<uint32_t> VertexPool::Take(uint32_t count) {
    // Subtracting avoids the overflow that m_Used + count could have.
    if (count > m_Capacity - m_Used) return {};
    return std::exchange(m_Used, m_Used + count);
}

void VertexPool::Write(uint32_t first, std::span<const WorldVertex> vertices) {
    if (vertices.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, m_Vertices);
    glBufferSubData(GL_ARRAY_BUFFER, first * sizeof(WorldVertex), vertices.size_bytes(), vertices.data());
}

void VertexPool::StartOver() {
    // If nothing was bound since the last call, the full capacity stands in, so the pool doubles
    // then too.
    if (std::exchange(m_UsedByFirstPicture, std::nullopt).value_or(m_Capacity) > m_Capacity / 2) m_Capacity *= 2;
    m_Used = 0;
    ++m_Generation;
    Allocate();
}

void VertexPool::Bind(std::span<const uint32_t> indices) {
    if (!m_UsedByFirstPicture) m_UsedByFirstPicture = m_Used;
    glBindVertexArray(m_VertexArray);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size_bytes(), indices.data(), GL_STREAM_DRAW);
}

}  // namespace tamwick
