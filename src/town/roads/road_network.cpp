/*
 * Stores the placed roads by tile key and supplies the nodes that draw them. Adding, removing and
 * clearing each report a layout change to BuildingMgr. A road starts without a piece; its caller
 * lays one with LayPiece or LayJoinedPiece, which choose a template from the open sides and the
 * kind and take the node from a shared pool.
 */
#include "town/roads/road_network.h"

#include "foundation/game_config.h"
#include "town/building_mgr.h"
#include "town/map/tilemap_mgr.h"
#include "town/node_pool.h"
#include "town/random_pick.h"

namespace tamwick {

namespace {
NodePool s_Pieces("MyRoadGOCachePool");
}

RoadPtr RoadNetwork::GetRoadUnit(int x, int y) const {
    const auto found = m_RoadDic.find(TilePos{x, y}.Key());
    return found == m_RoadDic.end() ? nullptr : found->second;
}

RoadPtr RoadNetwork::GetRoadUnit(const TileUnit* tile) const {
    if (!tile || GameConfig::m_IsOnFishHunter) return nullptr;
    return GetRoadUnit(tile->xIdx, tile->yIdx);
}

std::vector<RoadPtr> RoadNetwork::GetRoadUnitList() const {
    std::vector<RoadPtr> roads;
    roads.reserve(m_RoadDic.size());
    for (const auto& [key, road] : m_RoadDic) roads.push_back(road);
    return roads;
}

RoadPtr RoadNetwork::GetRandomRoadUnit(bool noNPCOnIt) const {
    std::vector<RoadPtr> roads = GetRoadUnitList();
    if (noNPCOnIt) std::erase_if(roads, [](const RoadPtr& road) { return !!road->m_NPC; });
    return RandomPick(roads);
}

bool RoadNetwork::HasAnyRoad(TilePos tile) const {
    // Roads that belong to the map count too, so the player's pieces open towards them.
    return m_RoadDic.contains(tile.Key()) || TilemapMgr::HasRoadDecoration(tile.x, tile.y);
}

RoadPtr RoadNetwork::AddRoadUnit(TileUnit& tile, int roadId) {
    const auto road = std::make_shared<RoadUnit>();
    road->m_Tile = &tile;
    road->m_RoadId = roadId;
    // On an occupied tile the emplace changes nothing; the new object is dropped and no layout
    // change is reported.
    if (!m_RoadDic.emplace(tile.Index().Key(), road).second) return nullptr;
    BuildingMgr::instance().OnLayoutChanged();
    return road;
}

void RoadNetwork::RemoveRoadUnit(const RoadPtr& road) {
    // Destroys the nodes first, then the entry. The caller's pointer keeps the road itself alive,
    // and its tile is still needed for the key.
    road->DoDestroy();
    m_RoadDic.erase(road->m_Tile->Index().Key());
    BuildingMgr::instance().OnLayoutChanged();
}

void RoadNetwork::ClearRoadDic() {
    for (const auto& [key, road] : m_RoadDic) {
        // The piece is taken out of the road before it goes to the pool; otherwise DoDestroy would
        // destroy a node that the pool holds for reuse.
        DelMyRoadGO(std::exchange(road->m_RoadGO, {}));
        road->DoDestroy();
    }
    m_RoadDic.clear();
    BuildingMgr::instance().OnLayoutChanged();
}

Ref<Node> RoadNetwork::GetMyRoadGO(const std::string& name) { return s_Pieces.TakeOrCreate(name); }

void RoadNetwork::DelMyRoadGO(Ref<Node> piece) { s_Pieces.Put(piece); }

Ref<Node> RoadNetwork::LayPiece(TilePos tile, const RoadOpenings& open, int roadId) {
    const Ref<Node> piece = GetMyRoadGO(GameConfig::GetRoadPrefabName(open, roadId));
    piece->SetPosition(TilemapMgr::GetWorldPos(tile));
    return piece;
}

Ref<Node> RoadNetwork::LayJoinedPiece(TilePos tile, int roadId) const {
    return LayPiece(tile, OpeningsTowards(tile, [this](TilePos next) { return HasAnyRoad(next); }), roadId);
}

}  // namespace tamwick
