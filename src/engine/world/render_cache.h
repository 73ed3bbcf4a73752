#pragma once

#include "engine/world/geometry.h"

namespace tamwick {

// A patch of a renderer's triangles that is culled as one. Indices point into the shared vertex pool.
struct RenderPatch {
    Bounds bounds;
    std::vector<uint32_t> solid;
    std::vector<glm::i8vec3> solidNormals;  // one for each triangle, of length 127
    std::vector<uint32_t> translucent;

    // The solid triangles that may face a viewer, worked out again only when the line of sight has turned.
    const std::vector<uint32_t>& Facing(const Vec3& sight, float spreadRadians);

private:
    std::vector<uint32_t> m_Facing;
    Vec3 m_Sight{0};
    float m_Spread = 0;
};

// What the batcher remembers of a renderer from one picture to the next.
struct RenderCache {
    uint32_t poseVersion = 0;
    bool boundsStale = true;
    bool trianglesStale = true;
    bool onCanvas = false;
    Bounds bounds;

    uint32_t poolGeneration = 0;
    uint32_t firstVertex = 0;
    uint32_t vertexRoom = 0;
    uint32_t sunRevision = 0;
    TexturePtr texture;
    bool hasSolid = false;
    std::vector<RenderPatch> patches;

    // Takes over the triangles of `geometry`, whose vertices lie at `firstVertex`. A wide one is cut into patches.
    void SetTriangles(const Geometry& geometry);
};

}  // namespace tamwick
