#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/gfx/pixels.h"

namespace tamwick {

struct MeshVertex {
    Vec3 position{0};
    // Unit length; lights shade by it. Zero means that the vertex keeps its colour (shadows, lamps, lit windows).
    Vec3 normal{0};
    // The palette colour times the baked ambient shading; not premultiplied. Sunlight is not baked: models turn.
    Rgba color;
    // For a texture, (0, 0) is the top left. For water, x is the nearness of the shore: 0 open sea, 1 the waterline.
    Vec2 uv{0};
};

// Triangles in a model's own space. A triangle a, b, c faces along cross(b - a, c - a), which is clockwise on screen.
struct MeshData {
    std::vector<MeshVertex> vertices;
    // Seen from the front only. Keep every side: faces that a camera cannot see are dropped when drawing.
    std::vector<uint32_t> solid;
    // Seen from both sides and blended by vertex alpha, in this order, after everything solid: shadows, glass.
    std::vector<uint32_t> translucent;

    Bounds MeasureBounds() const;
};

// Where the sun stands in the town. Baked ground shadows fall away from it.
inline const Vec3 kTowardsSun = glm::normalize(Vec3{-0.52f, 0.8f, 0.3f});
// Ground shadows lie at this height, above roads and below fields, in this colour, and fade to alpha 0 at the rim.
constexpr float kShadowHeight = 0.04f;
constexpr Rgba kShadowColor{22, 58, 84, 84};

class Mesh;
using MeshPtr = std::shared_ptr<const Mesh>;

// A finished mesh, shared between renderers.
class Mesh {
public:
    explicit Mesh(MeshData data);

    static MeshPtr Create(MeshData data);
    // The resource of kind "mesh" with this name; null when there is none. "Builtin/Quad" is always there.
    static MeshPtr Find(std::string_view name);
    // A unit square about the origin, facing -z.
    static const MeshPtr& Quad();

    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;
    ~Mesh();

    // Valid until the frame ends.
    const MeshData& Data() const;
    const Bounds& GetBounds() const { return m_Bounds; }

    // A resource's triangles are read from its bundle when they are wanted, and let go again once they have not been
    // for a while: a renderer keeps what it built from them, and only a moving or changing one builds again.
    static void EndFrame();

private:
    mutable MeshData m_Data;
    // A resource's bytes in its bundle; empty for a mesh made in code, or one found damaged.
    mutable std::span<const uint8_t> m_Packed;
    mutable bool m_Read = false;
    mutable int64_t m_LastWanted = 0;
    Bounds m_Bounds;
};

// For `s("mesh", m_Mesh)`: the text is the resource's name.
bool ParseSetting(std::string_view text, MeshPtr& mesh);

}  // namespace tamwick
