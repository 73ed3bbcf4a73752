/*
 * Draws the shapes inside an element on the processor. They are merged into one mesh, whose points
 * are turned to the camera and fitted to the picture, and its triangles are then filled against a
 * depth buffer. This happens at a multiple of the wanted size, and averaging down smooths the
 * edges.
 */
#include "pack/image/model_picture.h"

#include "engine/world/sunlight.h"
#include "pack/image/effects.h"
#include "pack/model/raster.h"
#include "pack/model/sculptor.h"

namespace tamwick::pack {
namespace {

constexpr int Supersampling = 3;

// One view of a mesh, with a depth buffer.
class Easel {
public:
    Easel(const MeshData& mesh, Quat view, Quat turn, Vec2i size)
        : m_Mesh(mesh), m_Turn(turn), m_Pixels(size.x, size.y), m_Depth(m_Pixels.data.size(), INFINITY) {
        // Picture rows run downwards, so y is flipped.
        for (const MeshVertex& vertex : mesh.vertices) m_Points.push_back(view * vertex.position * Vec3(1, -1, 1));
        const Bounds bounds = BoundsOf(m_Points);
        // The lower bound keeps a model that is flat in x or y from dividing by zero.
        const Vec2 fit = Vec2(size) / glm::max(Vec2(bounds.Size()), 0.001f);
        // The smaller ratio keeps the proportions: a 2 by 4 mesh in 300 by 300 pixels is scaled by
        // 75 and fills 150 by 300, centred.
        for (Vec3& point : m_Points) point = (point - bounds.Center()) * std::min(fit.x, fit.y) + Vec3(size, 0) / 2.0f;
    }

    Pixels Draw() {
        for (size_t at = 0; at < m_Mesh.solid.size(); at += 3) DrawTriangle(&m_Mesh.solid[at], true);
        // Translucent triangles come second because they blend over what is already there and must
        // be hidden by solid ones in front.
        for (size_t at = 0; at < m_Mesh.translucent.size(); at += 3) DrawTriangle(&m_Mesh.translucent[at], false);
        // The pixels are moved out, so an easel can draw only once.
        return std::move(m_Pixels);
    }

private:
    Vec4 Lit(uint32_t index) const {
        const MeshVertex& vertex = m_Mesh.vertices[index];
        // A zero normal means the colour is used without light.
        if (vertex.normal == Vec3(0)) return ToVector(vertex.color);
        return ToVector(vertex.color) * Vec4(Sunlight::Current().Shade(m_Turn * vertex.normal), 1);
    }

    void DrawTriangle(const uint32_t* corners, bool solid) {
        const Vec3 a = m_Points[corners[0]], b = m_Points[corners[1]], c = m_Points[corners[2]];
        // Solid triangles that face away are skipped; translucent ones show from both sides.
        if (solid && glm::cross(b - a, c - a).z <= 0) return;
        const glm::mat3x4 colors(Lit(corners[0]), Lit(corners[1]), Lit(corners[2]));
        Rasterize(a, b, c, {m_Pixels.width, m_Pixels.height}, [&](size_t pixel, float depth, Vec3 weights) {
            if (depth > m_Depth[pixel]) return;
            // Translucent triangles are tested against the depth but do not write it, so they do
            // not hide one another and blend in mesh order.
            if (solid) m_Depth[pixel] = depth;
            const Vec4 color = colors * weights;
            m_Pixels.data[pixel] = ToRgba(solid ? color : Over(color, ToVector(m_Pixels.data[pixel])));
        });
    }

    const MeshData& m_Mesh;
    Quat m_Turn;
    Pixels m_Pixels;
    std::vector<float> m_Depth;
    std::vector<Vec3> m_Points;
};

}  // namespace

Pixels ModelPicture(const Element& model, Vec2i size) {
    model.Allow("x y size rot flip opacity transform filter clip-path mask yaw pitch shadow");
    const Element root{.m_Tag = "Model", .m_Children = model.m_Children, .m_Place = model.m_Place};
    const MeshData mesh = Sculpture(root, model.Flag("shadow") ? Shadows::Cast : Shadows::None).Merged();
    if (mesh.vertices.empty()) model.Fail("has no shapes");
    // The model turns under a fixed sun.
    const float yaw = model.Number("yaw", 0);
    // The camera swings by the opposite of `yaw` instead of the vertices moving; the normals get
    // the turn itself, for shading.
    const Quat camera = Math::Euler(model.Number("pitch", TownPitch), TownYaw - yaw, 0);
    Easel easel(mesh, glm::inverse(camera), Math::Euler(0, yaw, 0), size * Supersampling);
    return Shrunk(easel.Draw(), Supersampling);
}

}  // namespace tamwick::pack
