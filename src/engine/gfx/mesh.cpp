/*
 * Holds meshes made in code and meshes read lazily from bundles. Find reads only the bounds; Data
 * unpacks the triangles on first demand and notes the frame; EndFrame drops those not asked for
 * lately, and a later Data reads them again. The frame counter and the list of held meshes are
 * shared and have no lock, so these calls belong on one thread.
 */
#include "engine/gfx/mesh.h"

#include "engine/base/log.h"
#include "engine/gfx/packed.h"
#include "engine/gfx/resource_cache.h"

namespace tamwick {

// Starts from the first vertex, since starting from zero would pull the origin into the box.
Bounds MeshData::MeasureBounds() const {
    if (vertices.empty()) return {};
    Bounds bounds{vertices[0].position, vertices[0].position};
    for (const MeshVertex& vertex : vertices) bounds.Include(vertex.position);
    return bounds;
}

namespace {

// Frames that triangles read from a bundle are kept after they were last wanted.
constexpr int64_t kFramesKept = 120;

int64_t g_Frame = 0;

// The meshes whose triangles have been read from their bundles and are still held.
std::vector<const Mesh*>& Held() {
    static auto& meshes = *new std::vector<const Mesh*>;
    return meshes;
}

}  // namespace

Mesh::Mesh(MeshData data) : m_Data(std::move(data)), m_Bounds(m_Data.MeasureBounds()) {}

Mesh::~Mesh() {
    // Held() keeps bare pointers, so a mesh must leave it before it is gone.
    if (m_Read) std::erase(Held(), this);
}

const MeshData& Mesh::Data() const {
    if (m_Packed.empty()) return m_Data;
    m_LastWanted = g_Frame;
    if (m_Read) return m_Data;
    if (auto data = Packed::ReadMesh(m_Packed)) {
        m_Data = std::move(*data);
        m_Read = true;
        Held().push_back(this);
        Resources::Release(m_Packed);
    } else {
        Log::Error("A mesh's triangles are damaged");
        // Forgetting the bytes makes later calls return the empty m_Data at once, so the error is
        // logged once.
        Resources::Release(std::exchange(m_Packed, {}));
    }
    return m_Data;
}

void Mesh::EndFrame() {
    ++g_Frame;
    std::erase_if(Held(), [](const Mesh* mesh) {
        // Last wanted in frame 10, a mesh is still held in frame 130 and dropped in 131.
        if (g_Frame - mesh->m_LastWanted <= kFramesKept) return false;
        mesh->m_Data = MeshData();
        mesh->m_Read = false;
        return true;
    });
}

MeshPtr Mesh::Create(MeshData data) { return std::make_shared<Mesh>(std::move(data)); }

MeshPtr Mesh::Find(std::string_view name) {
    if (name == "Builtin/Quad") return Quad();
    static ResourceCache<MeshPtr> cache("mesh");
    return cache.Find(name, [name](ByteView bytes) -> MeshPtr {
        // Only the head for now: the triangles are read when first drawn.
        const auto bounds = Packed::ReadMeshBounds(Resources::Head(bytes, Packed::kLongestHead));
        if (!bounds) {
            Log::Error("The mesh {} is damaged", name);
            return nullptr;
        }
        const auto mesh = std::make_shared<Mesh>(MeshData());
        mesh->m_Packed = bytes;
        mesh->m_Bounds = *bounds;
        return mesh;
    });
}

const MeshPtr& Mesh::Quad() {
    static const MeshPtr quad = [] {
        MeshData data{.solid = {0, 1, 2, 0, 2, 3}};
        for (const Vec2& corner : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)}) {
            // Corner (0, 0) lands at (-0.5, -0.5, 0) with uv (0, 1), the bottom left, as v runs
            // downwards.
            data.vertices.push_back({Vec3(corner - 0.5f, 0), {0, 0, -1}, {}, {corner.x, 1 - corner.y}});
        }
        return Create(std::move(data));
    }();
    return quad;
}

bool ParseSetting(std::string_view text, MeshPtr& mesh) {
    mesh = text.empty() ? nullptr : Mesh::Find(text);
    // Empty text is a valid null; only a name that finds nothing fails.
    return mesh || text.empty();
}

}  // namespace tamwick
