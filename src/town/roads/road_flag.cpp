/*
 * Shows one end of the drawn path as a flag with four arrows around it. The nodes are made on the
 * first MoveTo and reused until Destroy forgets them, after which the next MoveTo makes new ones.
 */
#include "town/roads/road_flag.h"

#include "engine/scene/node.h"
#include "engine/scene/templates.h"
#include "engine/world/renderer.h"
#include "town/map/tilemap_mgr.h"

namespace tamwick {

namespace {

constexpr Color kWayBack{0.69f, 0.35f, 0.35f};

bool CanTakeRoad(const TileUnit* tile) {
    return tile && tile->state() != ETileState::Unusable && tile->terrain() == TerrainType::Land;
}

}  // namespace

void RoadFlag::MoveTo(const TileUnit& tile, const TileUnit* previous) {
    if (!m_Flag) Create();
    m_Flag->SetPosition(tile.pos);
    // Half a diagonal step from the tile's position gives its middle; another half step towards a
    // side puts the arrow on that edge.
    const Vec3 middle = tile.pos + TilemapMgr::GetWorldPos({1, 1}) / 2.0f;
    for (size_t side = 0; side < kRoadSides.size(); ++side) {
        const TileUnit* neighbour = TilemapMgr::instance().GetTileUnitByIdx(tile.Index() + kRoadSides[side]);
        const Ref<Node> arrow = m_Arrows[side];
        arrow->SetPosition(middle + TilemapMgr::GetWorldPos(kRoadSides[side]) / 2.0f);
        // Off the map the neighbour may be null, so a null `previous` must not count as a match.
        arrow->GetInChildren<Renderer>()->SetColor(previous && neighbour == previous ? kWayBack : Color::White());
        arrow->SetActive(CanTakeRoad(neighbour));
    }
}

void RoadFlag::Destroy() {
    DestroyAndForget(m_Flag);
    for (Ref<Node>& arrow : m_Arrows) DestroyAndForget(arrow);
}

void RoadFlag::Create() {
    m_Flag = Templates::Instantiate("road-flag");
    m_Flag->SetName(fmt::format("road-{}-flag", m_Role));
    for (size_t side = 0; side < kRoadSides.size(); ++side) {
        m_Arrows[side] = Templates::Instantiate(fmt::format("trangle_{}", kSideNames[side]));
        // The role keeps both flags' nodes apart, as in road-begin-tri-up and road-end-tri-up.
        m_Arrows[side]->SetName(fmt::format("road-{}-tri-{}", m_Role, kSideNames[side]));
    }
}

}  // namespace tamwick
