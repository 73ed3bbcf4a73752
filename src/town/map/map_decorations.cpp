/*
 * Loads the map's fixed decorations from a signed asset into two lists, one for buildings and one
 * for roads, and answers by tile what stands there. Building models are made while reading, but
 * hedge joints and road pieces wait for the two OnAll calls, because they depend on what surrounds
 * them.
 */
#include "town/map/map_decorations.h"

#include "engine/base/log.h"
#include "engine/scene/templates.h"
#include "foundation/config_assets.h"
#include "save/save_stream.h"
#include "save/secrets.h"
#include "save/signature.h"
#include "town/building_mgr.h"
#include "town/map/tilemap_mgr.h"
#include "town/town_helpers.h"

namespace tamwick {

namespace {

constexpr std::string_view kFileName = "bu0fwx2ure";

// A count, then that many times an id and a tile. False when the file ends early.
template <class Add>
bool ReadRecords(SaveReader& reader, Add add) {
    int32_t count = 0;
    if (!reader.ReadInt(count)) return false;
    for (int i = 0; i < count; ++i) {
        int32_t id = 0;
        TilePos tile;
        if (!reader.ReadInt(id) || !reader.ReadInt(tile.x) || !reader.ReadInt(tile.y)) {
            Log::Error("The map's decorations are cut short in record {} of {}", i + 1, count);
            return false;
        }
        // Each record is handed over as soon as it is read, so those before a cut stay in the
        // list.
        add(id, tile);
    }
    return true;
}

void AddBuilding(int configId, TilePos tile) {
    const BuildingConfigUnit* row = BuildingConfigMgr::GetBuildingConfigUnit(configId, 1);
    // Rows without a level 1 config are left out of the list, which is what lets IsHedge use its
    // lookup without a null check.
    if (!row) return Log::Error("The map's decoration at {}, {} has the unknown id {}", tile.x, tile.y, configId);
    const Ref<Node> model = Templates::Instantiate(row->m_ModelId, TilemapMgr::GetWorldPos(tile));
    // Without colliders a touch ray passes through the decoration to whatever is behind it.
    if (model) RemoveColliders(model);
    // Listed even when the model is missing, so the tile still counts as decorated; users of the
    // model must check for null.
    MapDecorations::m_DecBuildingList.push_back({configId, tile.x, tile.y, model});
}

// The road has no model yet; OnAllRoadInitFinish lays it.
void AddRoad(int roadId, TilePos tile) {
    MapDecorations::m_DecRoadList.push_back({.roadId = roadId, .x = tile.x, .y = tile.y});
}

// Returns the first match, or null. The pointer lasts only until the list next grows.
template <class Decoration>
const Decoration* FindAt(const std::vector<Decoration>& decorations, int x, int y) {
    const auto found = std::ranges::find_if(decorations, [=](const Decoration& d) { return d.x == x && d.y == y; });
    return found == decorations.end() ? nullptr : &*found;
}

bool IsHedge(const DecorationBuilding& decoration) {
    return BuildingConfigMgr::GetBuildingConfigUnit(decoration.configId, 1)->IsHedge();
}

}  // namespace

void MapDecorations::ReadDecoration() {
    if (const std::optional<Bytes> file = ConfigAssets::Load(kFileName)) ReadDecoration(*file);
}

void MapDecorations::ReadDecoration(std::span<const uint8_t> file) {
    const std::optional<ByteView> body = Signature::Open(file, Secrets::DECORATION_SALT);
    // If the signature doesn't open, both lists stay as they are.
    if (!body) return;
    SaveReader reader(*body);
    // The roads follow the buildings in one stream, so after a cut among the buildings there is no
    // valid place to read them from.
    if (ReadRecords(reader, AddBuilding)) ReadRecords(reader, AddRoad);
}

bool MapDecorations::HasDecorationBuilding(int x, int y) { return FindAt(m_DecBuildingList, x, y) != nullptr; }

bool MapDecorations::HasHedgeDecoration(int x, int y) {
    const DecorationBuilding* decoration = FindAt(m_DecBuildingList, x, y);
    return decoration && IsHedge(*decoration);
}

bool MapDecorations::HasRoadDecoration(int x, int y) { return FindAt(m_DecRoadList, x, y) != nullptr; }

void MapDecorations::JoinHedge(Ref<Node> model, TilePos tile) {
    if (model->ChildCount() < 2) return;  // its template is missing, which has been logged
    // A hedge counts whether it is the player's or a decoration, so the two kinds join each other.
    const auto hedgeAt = [](int x, int y) {
        const Ref<Building> building = BuildingMgr::instance().GetBuildingByTilePos(x, y);
        return (building && building->pConfig().IsHedge()) || HasHedgeDecoration(x, y);
    };
    // For a hedge at (3, 4), child 0 shows when (4, 4) has a hedge and child 1 when (3, 5) has
    // one.
    model->Child(0)->SetActive(hedgeAt(tile.x + 1, tile.y));
    model->Child(1)->SetActive(hedgeAt(tile.x, tile.y + 1));
}

// Needs the town's own hedges in place as well as the whole list, since a hedge missing at this
// point leaves its joint hidden.
void MapDecorations::OnAllHedgeInitFinish() {
    for (const DecorationBuilding& decoration : m_DecBuildingList) {
        if (decoration.go && IsHedge(decoration)) JoinHedge(decoration.go, {decoration.x, decoration.y});
    }
}

void MapDecorations::OnAllRoadInitFinish() {
    for (DecorationRoad& road : m_DecRoadList) {
        // Roads already laid are skipped, so a repeated call makes no second piece.
        if (!road.go) road.go = BuildingMgr::instance().LayJoinedPiece({road.x, road.y}, road.roadId);
    }
}

}  // namespace tamwick
