/*
 * Draws marks over the tiles for map editing and changes the tile values that those marks show. A
 * change is written to the tile first and the mark is then redrawn from it. The colour and join
 * refreshes skip a tile without a markGO, so values can be edited while the marks are hidden.
 * Fishing-area marks are separate nodes and do not need markGO.
 */
#include "town/map/map_tools.h"

#include "engine/scene/templates.h"
#include "engine/world/renderer.h"
#include "town/building_mgr.h"
#include "town/map/tilemap_mgr.h"

namespace tamwick {

namespace {

// Tiles lie at y 0, so a mark stands at 0.01, just off the ground plane.
constexpr Vec3 kMarkLift{0, 0.01f, 0};
constexpr const char* kJoinMark = "zhandi_join";

// May be called repeatedly: the child is added only when missing and removed only when present.
void RefreshJoinMark(const TileUnit& tile) {
    if (!tile.markGO) return;
    const Ref<Node> joinMark = tile.markGO->Find(kJoinMark);
    if (tile.join() && !joinMark) Templates::Instantiate(kJoinMark, tile.markGO);
    if (!tile.join() && joinMark) joinMark->DestroyNow();
}

void ShowFishAreaMark(TileUnit& tile, bool shown) {
    if (!shown) DestroyAndForget(tile.markFishAreaGO);
    if (shown && !tile.markFishAreaGO) tile.markFishAreaGO = Templates::Instantiate("fish_area_mark", tile.pos);
}

}  // namespace

bool MapTools::pIsTileStageBrushNotDrag() const {
    using enum ETileBrush;
    const ETileBrush brush = pTileStateBrush;
    return brush == RetainClick || brush == TerrainClick || brush == JoinClick || brush == DecorationClick ||
           brush == NONE;
}

void MapTools::MarkAllTile() {
    if (m_IsMarkShow) return;
    for (TileUnit* tile : TilemapMgr::instance().GetAllTiles()) {
        if (!tile->markGO) tile->markGO = Templates::Instantiate("zhandi", tile->pos + kMarkLift);
        RefreshTileColor(*tile);
        RefreshJoinMark(*tile);
    }
    m_IsMarkShow = true;
}

void MapTools::ClearAllMark() {
    if (!m_IsMarkShow) return;
    for (TileUnit* tile : TilemapMgr::instance().GetAllTiles()) {
        DestroyAndForget(tile->markGO);
        ShowFishAreaMark(*tile, false);
    }
    m_EditingFishAreaId = 0;
    m_IsMarkShow = false;
}

// A retained water tile is blue at alpha 0.6, a plain land tile black at 0.4.
Color MapTools::GetMarkColor(const TileUnit& tile) {
    const Color color = tile.terrain() == TerrainType::Water ? Color{0, 0, 1} : Color::Black();
    return color.WithAlpha(tile.isRetain() ? 0.6f : 0.4f);
}

void MapTools::RefreshTileColor(const TileUnit& tile) {
    if (tile.markGO) tile.markGO->Child(0)->Get<Renderer>()->SetColor(GetMarkColor(tile));
}

void MapTools::ChangeTileTerrain(TileUnit& tile, int terrain) {
    if (terrain != TerrainType::Land && terrain != TerrainType::Water) return;
    tile.terrain(terrain);
    RefreshTileColor(tile);
}

void MapTools::ChangeTileJoinState(TileUnit& tile, bool join) {
    tile.join(join);
    RefreshJoinMark(tile);
}

void MapTools::RetainTileOnEditor(TileUnit& tile) {
    BuildingMgr& town = BuildingMgr::instance();
    const bool inUse = town.GetBuildingOnTile(tile.Index()) || town.GetRoadUnit(&tile);
    if (tile.isRetain() || (inUse && !pCanBuildingOnRetainTile)) return;
    tile.state(ETileState::Unusable);
    tile.isRetain(true);
    RefreshTileColor(tile);
}

void MapTools::ReleaseTileOnEditor(TileUnit& tile) {
    if (!tile.isRetain()) return;
    tile.isRetain(false);
    // A building may have been let onto the retained tile, which must then stay unusable after the
    // release.
    tile.state(BuildingMgr::instance().GetBuildingOnTile(tile.Index()) ? ETileState::Unusable : ETileState::Usable);
    RefreshTileColor(tile);
}

void MapTools::MarkFishArea(TileUnit& tile, bool onDrag) {
    // While area 7 is edited, a tap on a tile of area 7 sets it to 0. A drag leaves it at 7, so
    // crossing a tile twice does not undo it.
    const bool mark = onDrag || tile.m_FishAreaId != m_EditingFishAreaId;
    tile.m_FishAreaId = mark ? m_EditingFishAreaId : 0;
    ShowFishAreaMark(tile, mark);
}

void MapTools::ReadFishAreaMark(int id) {
    m_EditingFishAreaId = id;
    for (TileUnit* tile : TilemapMgr::instance().GetAllTiles()) {
        // Tiles outside the areas hold 0, so without the test for id > 0 an id of 0 would mark
        // them all.
        ShowFishAreaMark(*tile, id > 0 && tile->m_FishAreaId == id);
    }
}

}  // namespace tamwick
