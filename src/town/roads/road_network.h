#pragma once

#include <memory>
#include <vector>

#include <tsl/ordered_map.h>

#include "town/roads/road_unit.h"

namespace tamwick {

using RoadPtr = std::shared_ptr<RoadUnit>;

// The part of BuildingMgr that holds the player's roads, at most one to a tile.
class RoadNetwork {
public:
    RoadPtr GetRoadUnit(int x, int y) const;
    // Null for no tile, and always on the fishing island.
    RoadPtr GetRoadUnit(const TileUnit* tile) const;
    int GetRoadUnitCnt() const { return static_cast<int>(m_RoadDic.size()); }
    // In the order they were laid.
    std::vector<RoadPtr> GetRoadUnitList() const;
    RoadPtr GetRandomRoadUnit(bool noNPCOnIt) const;
    // A road of the player's or of the map's lies there.
    bool HasAnyRoad(TilePos tile) const;

    // A new road tile without a piece; null when the tile has a road already.
    RoadPtr AddRoadUnit(TileUnit& tile, int roadId);
    void RemoveRoadUnit(const RoadPtr& road);
    void ClearRoadDic();

    // The pool of pieces, by template name.
    static Ref<Node> GetMyRoadGO(const std::string& name);
    static void DelMyRoadGO(Ref<Node> piece);
    // A piece of that shape and kind, lying on the tile.
    static Ref<Node> LayPiece(TilePos tile, const RoadOpenings& open, int roadId);
    // The same, open towards every road beside the tile.
    Ref<Node> LayJoinedPiece(TilePos tile, int roadId) const;

private:
    tsl::ordered_map<int64_t, RoadPtr> m_RoadDic;
};

}  // namespace tamwick
