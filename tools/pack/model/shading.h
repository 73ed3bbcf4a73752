#pragma once

#include <vector>

#include "engine/gfx/mesh.h"

namespace tamwick::pack {

// How much of the sky each point of a model sees, from depth pictures taken all round it.
class Sky {
public:
    explicit Sky(const MeshData& model);

    // Darkens a mesh, which `toModel` places in the model, in its corners and near the ground.
    void Shade(MeshData& mesh, const Mat4& toModel, float strength) const;

private:
    struct View {
        Vec3 m_Direction;
        glm::mat3 m_Axes;
        std::vector<float> m_Depth;
    };

    Vec3 Project(const View& view, Vec3 point) const;
    float Openness(Vec3 point, Vec3 normal) const;

    Bounds m_Bounds;
    float m_Texel = 1;
    std::vector<View> m_Views;
};

// A soft patch on the ground at height `ground`, under all the points; with `leaning`, drawn out away from the sun.
MeshData GroundShadow(const std::vector<Vec3>& points, float ground, bool leaning);

// Adds a mesh to another. A vertex without a normal stays without.
void AppendMesh(MeshData& to, const MeshData& mesh, const Mat4& transform);

}  // namespace tamwick::pack
