#pragma once

#include "engine/gfx/mesh.h"
#include "engine/world/renderer.h"

namespace tamwick {

// Draws a mesh. <MeshRenderer mesh="..." shader="lit|unlit|ground|water" color="" texture="" transparent=""/>
class MeshRenderer : public Renderer {
public:
    MeshRenderer() { m_Shader = Shader::Lit; }

    const MeshPtr& GetMesh() const { return m_Mesh; }
    void SetMesh(MeshPtr mesh);
    // A transparent mesh is blended as a whole, by the alpha of its tint, vertices and texture: tile marks, glows.
    void SetTransparent(bool transparent);
    // The part of the texture that the mesh's coordinates span: they are multiplied by xy and moved by zw.
    const Vec4& TextureScaleOffset() const { return m_TextureScaleOffset; }
    void SetTextureScaleOffset(const Vec4& scaleOffset);

    void Build(Geometry& out, const Viewpoint& view) override;
    void Describe(Settings& s) override;

protected:
    Bounds LocalBounds() override;

private:
    MeshPtr m_Mesh;
    Vec4 m_TextureScaleOffset{1, 1, 0, 0};
    bool m_Transparent = false;
};

}  // namespace tamwick
