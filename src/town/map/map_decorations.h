#pragma once

#include <span>
#include <vector>

#include "town/map/tile_unit.h"

namespace tamwick {

// A decoration that belongs to the map and to no save. It cannot be tapped and blocks no tile.
struct DecorationBuilding {
    int configId = 0;
    int x = 0;
    int y = 0;
    Ref<Node> go;
};

// A road piece that belongs to the map.
struct DecorationRoad {
    int roadId = 0;
    int x = 0;
    int y = 0;
    Ref<Node> go;
};

// The part of TilemapMgr that holds the scenery of the map-decoration file.
class MapDecorations {
public:
    static inline std::vector<DecorationBuilding> m_DecBuildingList;
    static inline std::vector<DecorationRoad> m_DecRoadList;

    // Reads the file from the configuration bundle and makes the buildings' models.
    static void ReadDecoration();
    static void ReadDecoration(std::span<const uint8_t> file);

    static bool HasDecorationBuilding(int x, int y);
    static bool HasHedgeDecoration(int x, int y);
    static bool HasRoadDecoration(int x, int y);

    // Shows a hedge model's joints towards +x (its first child) and +y (its second) where any hedge stands there.
    static void JoinHedge(Ref<Node> model, TilePos tile);
    // Join the map's hedges and roads to the player's, once those stand.
    static void OnAllHedgeInitFinish();
    static void OnAllRoadInitFinish();
};

}  // namespace tamwick
