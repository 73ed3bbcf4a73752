/*
 * Bakes a mesh into world-space vertices with tint, sunlight and opacity already in their colours.
 * `Build` carries positions, normals and texture coordinates over, then sorts the mesh's triangles
 * into solid and translucent ones. Since the results are baked, each setter here ends by
 * invalidating them.
 */
#include "engine/world/mesh_renderer.h"

#include "engine/scene/settings.h"
#include "engine/world/sunlight.h"

namespace tamwick {

TAMWICK_COMPONENT(MeshRenderer);

namespace {

// Turns normals as the matrix turns faces, also where it stretches, flattens or mirrors them.
glm::mat3 NormalMatrix(const glm::mat3& m, bool mirrored) {
    // This is the inverse transpose times the determinant, found without dividing, so a flattened
    // matrix works too. Stretching x by 2 doubles y and z of a normal and leaves its x. A
    // mirroring matrix has a negative determinant, which would turn normals inwards, hence the
    // sign.
    const glm::mat3 cofactors(glm::cross(m[1], m[2]), glm::cross(m[2], m[0]), glm::cross(m[0], m[1]));
    return mirrored ? -cofactors : cofactors;
}

}  // namespace

void MeshRenderer::SetMesh(MeshPtr mesh) {
    m_Mesh = std::move(mesh);
    Invalidate();
}

void MeshRenderer::SetTransparent(bool transparent) {
    m_Transparent = transparent;
    Invalidate();
}

void MeshRenderer::SetTextureScaleOffset(const Vec4& scaleOffset) {
    m_TextureScaleOffset = scaleOffset;
    Invalidate();
}

Bounds MeshRenderer::LocalBounds() { return m_Mesh ? m_Mesh->GetBounds() : Bounds{}; }

void MeshRenderer::Build(Geometry& out, const Viewpoint&) {
    if (!m_Mesh) return;
    const MeshData& mesh = m_Mesh->Data();
    const glm::mat3 turn(node().LocalToWorld());
    const Vec3 origin = node().Position();
    const bool mirrored = glm::determinant(turn) < 0;
    const glm::mat3 turnNormals = NormalMatrix(turn, mirrored);
    const Sunlight& sunlight = Sunlight::Current();
    const bool lit = m_Shader != Shader::Unlit;
    const Vec3 tint = glm::max(Vec3(GetColor().r, GetColor().g, GetColor().b), 0.0f);
    // For a mesh that is not transparent the tint's alpha is ignored, and only a fade can thin it
    // out.
    const float opacity = Math::Clamp01(m_Transparent ? FadedColor().a : Fade().value_or(1));
    out.texture = GetTexture();
    const Vec2 wholeOrigin = out.texture ? out.texture->Uv({0, 1}) : Vec2(0);
    const Vec2 wholeSize = out.texture ? out.texture->Uv({1, 0}) - wholeOrigin : Vec2(1);
    // Scale and offset are shares of the texture's own region, which may be part of a larger
    // picture. A scale and offset of 0.5 span the second half of that region.
    const Vec2 uvOrigin = wholeOrigin + Vec2(m_TextureScaleOffset.z, m_TextureScaleOffset.w) * wholeSize;
    const Vec2 uvScale = Vec2(m_TextureScaleOffset) * wholeSize;

    out.vertices.reserve(mesh.vertices.size());
    for (const MeshVertex& vertex : mesh.vertices) {
        Vec3 color = Vec3(vertex.color.r, vertex.color.g, vertex.color.b) * tint;
        const Vec3 normal = turnNormals * vertex.normal;
        const float lengthSquared = glm::dot(normal, normal);
        // The turned normals are not of unit length, so they are normalized here. A zero normal
        // skips shading, as it cannot be.
        if (lit && lengthSquared > 0) color *= sunlight.Shade(normal / std::sqrt(lengthSquared));
        const float alpha = vertex.color.a * opacity;
        // Capping at 255 before multiplying by alpha keeps a bright channel from exceeding the
        // alpha: 300 at alpha 128 becomes 128. The 0.5 rounds, because the casts below cut off.
        color = glm::min(color, 255.0f) * (alpha / 255) + 0.5f;
        const Rgba packed{uint8_t(color.r), uint8_t(color.g), uint8_t(color.b), uint8_t(alpha + 0.5f)};
        out.vertices.push_back({turn * vertex.position + origin, packed, uvOrigin + vertex.uv * uvScale});
    }

    std::vector<uint32_t>& body = m_Transparent ? out.translucent : out.solid;
    // Replaces the list and keeps the mesh's own indices, so `out` must start without vertices.
    body = mesh.solid;
    // Mirroring flips the winding, and solid faces are one-sided. Reversing the whole list turns 0
    // 1 2 3 4 5 into 5 4 3 2 1 0, which flips every triangle back.
    if (mirrored) std::reverse(body.begin(), body.end());
    out.translucent.insert(out.translucent.end(), mesh.translucent.begin(), mesh.translucent.end());
}

void MeshRenderer::Describe(Settings& s) {
    Renderer::Describe(s);
    s("mesh", m_Mesh);
    s("transparent", m_Transparent);
}

}  // namespace tamwick
