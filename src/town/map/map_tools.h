#pragma once

#include "town/map/tile_unit.h"

namespace tamwick {

enum class ETileBrush {
    NONE = -1,
    UsableBrush,
    UnusableBrush,
    LandBrush,
    WaterBrush,
    RetainClick,
    TerrainClick,
    FishAreaBrush,
    JoinBrush,
    JoinEraseBrush,
    JoinClick,
    DecorationBrush,
    DecorationCancelBrush,
    DecorationClick,
};

// The part of TilemapMgr for editing the map itself. Play never switches it on.
class MapTools {
public:
    ETileBrush pTileStateBrush = ETileBrush::RetainClick;
    bool pCanBuildingOnRetainTile = false;

    bool pIsMarkShow() const { return m_IsMarkShow; }
    // The brush acts on a tap, not on a drag.
    bool pIsTileStageBrushNotDrag() const;

    void MarkAllTile();
    void ClearAllMark();
    static Color GetMarkColor(const TileUnit& tile);
    static void RefreshTileColor(const TileUnit& tile);

    void ChangeTileTerrain(TileUnit& tile, int terrain);
    void ChangeTileJoinState(TileUnit& tile, bool join);
    void RetainTileOnEditor(TileUnit& tile);
    void ReleaseTileOnEditor(TileUnit& tile);

    // Gives the tile the area being edited; a tap on a tile that has it takes it away.
    void MarkFishArea(TileUnit& tile, bool onDrag);
    // Starts editing a fishing area and marks its tiles.
    void ReadFishAreaMark(int id);

private:
    bool m_IsMarkShow = false;
    int m_EditingFishAreaId = 0;
};

}  // namespace tamwick
