#pragma once

#include <tsl/ordered_map.h>

#include <vector>

#include "engine/core/singleton.h"
#include "town/map/map_decorations.h"
#include "town/map/map_tools.h"
#include "town/map/tile_unit.h"

namespace tamwick {

// The grid of tiles. It keeps its shape once loaded, so pointers to tiles stay good; a tile off the map is null.
class TilemapMgr : public Singleton<TilemapMgr>, public MapDecorations, public MapTools {
public:
    // Both ends belong to the range.
    struct Range {
        int min = 0;
        int max = 0;
        bool Contains(int index) const { return min <= index && index <= max; }
    };

    static constexpr std::array m_FishingAreaIdArray{4981, 4982, 4983, 4984, 4985, 4986, 4987, 4988, 4989, 4990};
    static constexpr float kFishingWaterHeight = -0.9f;

    void LoadConfig();

    TileUnit* GetTileUnitByIdx(int xIdx, int yIdx) { return GetTileUnitByIdx({xIdx, yIdx}); }
    TileUnit* GetTileUnitByIdx(TilePos tile);
    TileUnit* GetTileUnitByWorldPos(Vec3 worldPos) { return GetTileUnitByIdx(GetTilePos(worldPos)); }
    // In the order of the map file.
    std::vector<TileUnit*> GetAllTiles();

    static Vec3 GetWorldPos(TilePos tile) { return {TILE_WIDTH * tile.x, 0, TILE_WIDTH * tile.y}; }
    static Vec3 GetWorldPosByIdx(int xIdx, int yIdx) { return GetWorldPos({xIdx, yIdx}); }
    static TilePos GetTilePos(Vec3 worldPos);
    static constexpr float GetTileHeight() { return TILE_WIDTH; }
    static TilePos GetSortingCenterCell(TilePos tile, int sizeX, int sizeY);
    static Vec3 Get2DPosBy3DPos(Vec3 worldPos);
    // Degrees clockwise from the grid's +y towards +x.
    static float WorldDirTo2DDir(Vec3 direction);

    TileUnit* GetTileOnScreenCenter();
    TileUnit* GetTileUnitByScreenPoint(Vec2 screenPoint);
    TileUnit* GetTileOnScreenByNormalized(float x, float y);
    static Vec3 GetWorldPosOnScreenByNormalized(float x, float y, float groundY);

    static Range GetFishingAreaMinMaxTileX(int id);
    static Range GetFishingAreaMinMaxTileY(int id);
    static Vec3 GetFishingAreaCenterPos(int id);
    static int GetFishingAreaIdByTilePos(TilePos tile);  // 0 outside every area

    // A free tile without a road; land near the middle of the town is preferred.
    TileUnit* GetRandomUsableTile(int terrainType);
    static Vec3 GetAirballoonRandomPos();
    // Every place of that range, one over each of its tiles.
    static std::vector<Vec3> GetAirballoonPositions();
    // Whether the camera shows a balloon at that place clear of the screen's edges, where the HUD's buttons stand.
    static bool IsAirballoonInView(Vec3 position);

private:
    tsl::ordered_map<int64_t, TileUnit> m_MapInfo;
};

}  // namespace tamwick
