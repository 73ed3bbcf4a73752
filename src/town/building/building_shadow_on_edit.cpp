/*
 * Lays a coloured marker and a shadow on each tile under a root node, with arrows at the sides.
 * Init builds the set, and SetOccupyFlag recolours the markers that Init left in m_PlaceGO.
 * Markers and shadows are borrowed from a shared pool and go back to it, while arrows are created
 * and destroyed each time.
 */
#include "town/building/building_shadow_on_edit.h"

#include "engine/scene/templates.h"
#include "engine/world/renderer.h"
#include "town/building/building.h"
#include "town/map/tilemap_mgr.h"
#include "town/node_pool.h"
#include "town/roads/road_unit.h"

namespace tamwick {

namespace {

constexpr Color kFreeColor{0, 1, 0, 0.4f};
constexpr Color kBlockedColor{1, 0, 0, 0.4f};
constexpr Color kShadowTint{0, 0, 0, 0.5f};
constexpr Vec3 kShadowDrop{0, -Building::DIVE_HEIGHT* TILE_WIDTH, 0};

NodePool s_Marks("BuildingShadowOnEditGOCachePool");

void Tint(Ref<Node> mark, Color color) { mark->Child(0)->Get<Renderer>()->SetColor(color); }

Ref<Node> LayMark(const std::string& name, Ref<Node> root, Vec3 position, Color color) {
    const Ref<Node> mark = s_Marks.TakeOrCreate(name);
    mark->SetParent(root);
    mark->SetLocalPosition(position);
    Tint(mark, color);
    return mark;
}

}  // namespace

Ref<BuildingShadowOnEdit> BuildingShadowOnEdit::Get(Ref<Node> root) { return root->GetOrAdd<BuildingShadowOnEdit>(); }

void BuildingShadowOnEdit::DoDestroy(Ref<Node> root) {
    const auto footprint = root->Get<BuildingShadowOnEdit>();
    if (!footprint) return;
    footprint->DestroyAllGO();
    footprint->Destroy();
}

void BuildingShadowOnEdit::Init(int sizeX, int sizeY) {
    DestroyAllGO();
    for (int i = 0; i < sizeX; ++i) {
        for (int j = 0; j < sizeY; ++j) {
            const Vec3 corner = TilemapMgr::GetWorldPosByIdx(i, j);
            // Tile (i, j) lands at index i * sizeY + j: in a 2 by 3 footprint, tile (1, 0) is
            // entry 3.
            m_PlaceGO.push_back(LayMark("zhandi", NodeRef(), corner, kFreeColor));
            m_ShadowGO.push_back(LayMark("shadow", NodeRef(), corner + kShadowDrop, kShadowTint));
        }
    }
    const Vec3 halfSize = TilemapMgr::GetWorldPosByIdx(sizeX, sizeY) / 2.0f;
    for (size_t side = 0; side < kRoadSides.size(); ++side) {
        const Ref<Node> arrow = Templates::Instantiate(fmt::format("trangle_{}", kSideNames[side]), NodeRef());
        // A side of (1, 0) gives the factors (2, 0, 1): the full size along x and half along z,
        // the middle of that edge.
        arrow->SetLocalPosition(halfSize * Vec3(1 + kRoadSides[side].x, 0, 1 + kRoadSides[side].y));
        m_Arrows.push_back(arrow);
    }
}

void BuildingShadowOnEdit::SetOccupyFlag(const std::vector<bool>& blocked) {
    // The list needs an entry for each marker, since at() throws on a shorter one.
    for (size_t i = 0; i < m_PlaceGO.size(); ++i) Tint(m_PlaceGO[i], blocked.at(i) ? kBlockedColor : kFreeColor);
}

void BuildingShadowOnEdit::DestroyAllGO() {
    // Each list is emptied as it is read, so a repeated call puts nothing back twice.
    for (const Ref<Node>& marker : std::exchange(m_PlaceGO, {})) s_Marks.Put(marker);
    for (const Ref<Node>& shadow : std::exchange(m_ShadowGO, {})) s_Marks.Put(shadow);
    for (Ref<Node>& arrow : std::exchange(m_Arrows, {})) DestroyAndForget(arrow);
}

}  // namespace tamwick
