/*
 * Splits a renderer's triangles into patches and picks out the solid ones that may face the
 * viewer. Small or narrow geometry stays in one patch; the rest is sorted by a ground grid that
 * lives only as long as the split. Each split starts with new patches, so a facing list never
 * outlasts the triangles it was picked from. The cache's bounds and first vertex must be set
 * before its triangles are.
 */
#include "engine/world/render_cache.h"

namespace tamwick {
namespace {

constexpr float kPatchSide = 6;
constexpr size_t kFewestIndicesToCut = 600;
constexpr float kNormalLength = 127;
// How far the line of sight may turn before the facing triangles are picked again, and the error of a stored normal.
constexpr float kSightSlack = 2.5f * Math::DegToRad;
// Cutting a normal to whole numbers loses under 1/127 on each axis, so at most about 0.0136 in
// length.
constexpr float kNormalError = 0.015f;

glm::i8vec3 FaceNormal(const Vec3& a, const Vec3& b, const Vec3& c) {
    const Vec3 normal = glm::cross(b - a, c - a);
    const float length = glm::length(normal);
    // A triangle without area gets a zero normal, which passes every facing test.
    return length > 0 ? glm::i8vec3(normal * (kNormalLength / length)) : glm::i8vec3(0);
}

// Sorts triangles into the squares of a grid on the ground.
class PatchGrid {
public:
    explicit PatchGrid(std::vector<RenderPatch>& patches) : m_Patches(patches) {}

    RenderPatch& PatchFor(const Vec3& a, const Vec3& b, const Vec3& c) {
        // The centre decides the square, whatever the height: corners at x 5, 6 and 10 give 21 /
        // 18, so square 1. Patches may therefore overlap at their borders.
        const Vec3 cell = (a + b + c) / (3 * kPatchSide);
        const auto [entry, isNew] =
            m_Cells.try_emplace({Math::FloorToInt(cell.x), Math::FloorToInt(cell.z)}, m_Patches.size());
        // Starting from a corner keeps the world's origin out of the box.
        if (isNew) m_Patches.emplace_back().bounds = {a, a};
        RenderPatch& patch = m_Patches[entry->second];
        for (const Vec3& corner : {a, b, c}) patch.bounds.Include(corner);
        return patch;
    }

private:
    std::vector<RenderPatch>& m_Patches;
    std::map<std::pair<int, int>, size_t> m_Cells;
};

}  // namespace

const std::vector<uint32_t>& RenderPatch::Facing(const Vec3& sight, float spreadRadians) {
    const float leeway = m_Spread - spreadRadians;
    // With a spread of 10 degrees the list is picked for 12.5. It then serves spreads between 7.5
    // and 12.5, while the sight has turned by less than what is left; a narrower spread picks a
    // tighter list.
    if (leeway > 0 && leeway < 2 * kSightSlack && glm::distance(sight, m_Sight) < leeway) return m_Facing;

    m_Sight = sight;
    m_Spread = spreadRadians + kSightSlack;
    // The sine falls again past a right angle, so the spread is capped there.
    const float limit = (std::sin(std::min(m_Spread, Math::Pi / 2)) + kNormalError) * kNormalLength;
    m_Facing.resize(solid.size());
    uint32_t* end = m_Facing.data();
    for (size_t triangle = 0; triangle < solidNormals.size(); ++triangle) {
        if (glm::dot(Vec3(solidNormals[triangle]), sight) < limit) end = std::copy_n(&solid[triangle * 3], 3, end);
    }
    m_Facing.resize(end - m_Facing.data());
    return m_Facing;
}

void RenderCache::SetTriangles(const Geometry& geometry) {
    texture = geometry.texture;
    hasSolid = !geometry.solid.empty();
    const Vec3 size = bounds.Size();
    const bool cut = std::max(size.x, size.z) > 2 * kPatchSide &&
                     geometry.solid.size() + geometry.translucent.size() >= kFewestIndicesToCut;
    patches.clear();
    if (!cut) {
        RenderPatch& whole = patches.emplace_back();
        whole.bounds = bounds;
        whole.solid.reserve(geometry.solid.size());
        whole.solidNormals.reserve(geometry.solid.size() / 3);
        whole.translucent.reserve(geometry.translucent.size());
    }

    PatchGrid grid(patches);
    for (const std::vector<uint32_t>* indices : {&geometry.solid, &geometry.translucent}) {
        const bool solid = indices == &geometry.solid;
        for (size_t i = 0; i + 2 < indices->size(); i += 3) {
            const uint32_t* corners = &(*indices)[i];
            const Vec3& a = geometry.vertices[corners[0]].position;
            const Vec3& b = geometry.vertices[corners[1]].position;
            const Vec3& c = geometry.vertices[corners[2]].position;
            // Looked up afresh for each triangle, since a new patch may move the others in memory.
            RenderPatch& patch = cut ? grid.PatchFor(a, b, c) : patches[0];
            std::vector<uint32_t>& list = solid ? patch.solid : patch.translucent;
            for (int corner = 0; corner < 3; ++corner) list.push_back(firstVertex + corners[corner]);
            if (solid) patch.solidNormals.push_back(FaceNormal(a, b, c));
        }
    }
}

}  // namespace tamwick
