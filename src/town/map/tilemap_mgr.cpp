/*
 * Loads the grid from its table and finds tiles by index, world position or screen point. Screen
 * lookups first find a point on the ground, GetTilePos turns that into an index, and the hashed
 * map gives the tile or null. LoadConfig must have run before a lookup can find anything. Fishing
 * areas and balloon places come from constants here, so they work without the loaded tiles.
 */
#include "town/map/tilemap_mgr.h"

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/world/camera.h"
#include "foundation/table.h"
#include "town/building_mgr.h"
#include "town/camera/camera_ctrl.h"
#include "town/random_pick.h"
#include "town/town_helpers.h"

namespace tamwick {

namespace {

constexpr int kFishingAreaSize = 4;
// The lowest tile of each area, in the order of their ids.
constexpr std::array<TilePos, TilemapMgr::m_FishingAreaIdArray.size()> kFishingAreas{
    {{11, -39}, {15, -39}, {7, -39}, {19, -39}, {9, -43}, {13, -43}, {17, -43}, {11, -47}, {15, -47}, {13, -51}}};

// The ids are consecutive, so the distance from the first is the index: 4983 gives 2 and the area
// at {7, -39}. Ids below 4981 or above 4990 give null.
const TilePos* FindFishingArea(int id) {
    const int index = id - TilemapMgr::m_FishingAreaIdArray.front();
    return index >= 0 && index < std::ssize(kFishingAreas) ? &kFishingAreas[index] : nullptr;
}

// "home,island"; a value that is left out is the fallback.
struct LayerValues {
    LayerValues(const TableRow& row, std::string_view name, int fallback)
        : values(row.IntArray(name, fallback)), fallback(fallback) {}

    // A list may be shorter than the layer count: "1" sets the home value and leaves the island
    // with the fallback.
    int operator[](int layer) const { return layer < std::ssize(values) ? values[layer] : fallback; }

    std::vector<int> values;
    int fallback;
};

TileUnit ReadTile(const TableRow& row) {
    TileUnit tile;
    tile.xIdx = row.Int("x");
    tile.yIdx = row.Int("y");
    tile.pos = TilemapMgr::GetWorldPos(tile.Index());
    tile.m_FishAreaId = row.Int("fish_area");
    const LayerValues retain(row, "retain", 0);
    const LayerValues terrain(row, "terrain", TerrainType::Land);
    const LayerValues join(row, "join", 0);
    for (int layer = 0; layer < TileUnit::kLayerCount; ++layer) {
        const bool retained = retain[layer] == 1;
        tile.SetIsRetainByIdx(layer, retained);
        // The state is not read from the table but follows from retain, so a reserved tile starts
        // out unusable on that layer.
        tile.SetStateByIdx(layer, retained ? ETileState::Unusable : ETileState::Usable);
        tile.SetTerrainByIdx(layer, terrain[layer]);
        tile.SetJoinByIdx(layer, join[layer] == 1);
    }
    return tile;
}

}  // namespace

// Clearing the map destroys the old tiles, so TileUnit pointers taken before a reload must not be
// used after it.
void TilemapMgr::LoadConfig() {
    m_MapInfo.clear();
    const std::vector<TableRow> rows = LoadRows("Config/TiledMapData");
    m_MapInfo.reserve(rows.size());
    for (const TableRow& row : rows) {
        const TileUnit tile = ReadTile(row);
        // emplace keeps the entry that is already there, so of two rows for one tile the first
        // wins and the second is only logged.
        if (!m_MapInfo.emplace(tile.Index().Key(), tile).second) {
            Log::Error("The tile map lists the tile {}, {} twice", tile.xIdx, tile.yIdx);
        }
    }
}

TileUnit* TilemapMgr::GetTileUnitByIdx(TilePos tile) {
    auto found = m_MapInfo.find(tile.Key());
    return found == m_MapInfo.end() ? nullptr : &found.value();
}

std::vector<TileUnit*> TilemapMgr::GetAllTiles() {
    std::vector<TileUnit*> tiles;
    // Entries of a tsl::ordered_map are const when dereferenced; value() on the iterator is what
    // gives a tile that can be changed.
    for (auto entry = m_MapInfo.begin(); entry != m_MapInfo.end(); ++entry) tiles.push_back(&entry.value());
    return tiles;
}

TilePos TilemapMgr::GetTilePos(Vec3 worldPos) {
    // Rounds down rather than towards zero, which matters on the negative side: x = -0.5 belongs
    // to tile -1, and truncation would put it in tile 0.
    return {Math::FloorToInt(worldPos.x / TILE_WIDTH), Math::FloorToInt(worldPos.z / TILE_WIDTH)};
}

TilePos TilemapMgr::GetSortingCenterCell(TilePos tile, int sizeX, int sizeY) {
    // A 3 by 2 footprint sorts by the tile at +{1, 1}. One that is a single tile wide keeps its
    // own tile, however long it is.
    return sizeX == 1 || sizeY == 1 ? tile : tile + TilePos{sizeX / 2, sizeY / 2};
}

Vec3 TilemapMgr::Get2DPosBy3DPos(Vec3 worldPos) {
    const Vec3 tiles = worldPos / TILE_WIDTH;
    // A 2:1 isometric projection: world (3, 0, 1.5) is (2, 0, 1) in tiles and becomes (1, 1.5, 0).
    return {tiles.x - tiles.z, (tiles.x + tiles.z) / 2, 0};
}

float TilemapMgr::WorldDirTo2DDir(Vec3 direction) {
    // Going 1000 units out keeps the rounding to whole tiles small against the length, about 666
    // tiles along an axis.
    const TilePos far = GetTilePos(Math::Normalized(direction) * 1000.0f);
    const float angle = Math::Angle({0, 1, 0}, Vec3(far.x, far.y, 0));
    // The angle itself does not tell left from right. Both +x and -x measure 90, so the negative
    // side is mirrored and -x becomes 270.
    return far.x < 0 ? 360 - angle : angle;
}

TileUnit* TilemapMgr::GetTileOnScreenCenter() {
    return GetTileUnitByWorldPos(GetWorldPosOnScreenByNormalized(0.5f, 0.5f, CameraCtrl::instance().pCameraLevelVal()));
}

TileUnit* TilemapMgr::GetTileUnitByScreenPoint(Vec2 screenPoint) {
    const float level = CameraCtrl::instance().pCameraLevelVal();
    return GetTileUnitByWorldPos(GameConfig::GetWorldGroundPosByClickPosition(screenPoint, level));
}

TileUnit* TilemapMgr::GetTileOnScreenByNormalized(float x, float y) {
    // Meets the ground at height 0, whereas GetTileOnScreenCenter uses the camera's current level.
    return GetTileUnitByWorldPos(GetWorldPosOnScreenByNormalized(x, y, 0));
}

Vec3 TilemapMgr::GetWorldPosOnScreenByNormalized(float x, float y, float groundY) {
    return GroundUnderRay(Camera::Main()->ViewportPointToRay({x, y}), groundY);
}

TilemapMgr::Range TilemapMgr::GetFishingAreaMinMaxTileX(int id) {
    const TilePos* area = FindFishingArea(id);
    // Both ends are inclusive, hence the - 1: area 4981 covers x 11 to 14. An unknown id gets a
    // range of one tile, not an empty one.
    return area ? Range{area->x, area->x + kFishingAreaSize - 1} : Range{4, 4};
}

TilemapMgr::Range TilemapMgr::GetFishingAreaMinMaxTileY(int id) {
    const TilePos* area = FindFishingArea(id);
    return area ? Range{area->y, area->y + kFishingAreaSize - 1} : Range{-12, -12};
}

Vec3 TilemapMgr::GetFishingAreaCenterPos(int id) {
    const TilePos* area = FindFishingArea(id);
    if (!area) return Vec3(0);
    // GetWorldPos gives a tile's low corner, so two tiles in from the lowest is the exact middle
    // of four. Area 4981 gives (19.5, -0.9, -55.5).
    return GetWorldPos(*area + TilePos{kFishingAreaSize / 2, kFishingAreaSize / 2}) + Vec3(0, kFishingWaterHeight, 0);
}

// The areas do not overlap, so the order of the search does not affect the result. It goes by the
// constant table and does not look at m_FishAreaId.
int TilemapMgr::GetFishingAreaIdByTilePos(TilePos tile) {
    for (int id : m_FishingAreaIdArray) {
        if (GetFishingAreaMinMaxTileX(id).Contains(tile.x) && GetFishingAreaMinMaxTileY(id).Contains(tile.y)) return id;
    }
    return 0;
}

namespace {

// A lifted building has given its tiles up for the edit, but it comes back to them when the edit is cancelled, or
// is set down where it hovers; something that came there meanwhile would stand under it.
bool IsHeldByLiftedBuilding(TilePos tile) {
    const BuildingMgr& town = BuildingMgr::instance();
    const Ref<Building> lifted = town.pEditingBuilding();
    if (!lifted) return false;
    if (lifted->IsOnTile(tile)) return true;
    // Measured from where the building stood before the edit. With a 2 by 3 building from {10,
    // 20}, tile {11, 22} has offset {1, 2} and is held, while {12, 20} is not.
    const TilePos offset = tile - TilePos{lifted->pOriginalPosX(), lifted->pOriginalPosY()};
    const BuildingConfigUnit& row = lifted->pConfig();
    return town.IsBuildingExisted(lifted) && offset.x >= 0 && offset.x < row.m_SizeX && offset.y >= 0 &&
           offset.y < row.m_SizeY;
}

}  // namespace

TileUnit* TilemapMgr::GetRandomUsableTile(int terrainType) {
    if (terrainType != TerrainType::Land && terrainType != TerrainType::Water) return nullptr;
    std::vector<TileUnit*> anywhere;
    std::vector<TileUnit*> inTownMiddle;
    for (TileUnit* tile : GetAllTiles()) {
        // state() and terrain() read the layer of the place where the player is, so the same call
        // can give other tiles on the island.
        if (tile->state() != ETileState::Usable || tile->terrain() != terrainType) continue;
        if (BuildingMgr::instance().GetRoadUnit(tile) || IsHeldByLiftedBuilding(tile->Index())) continue;
        anywhere.push_back(tile);
        if (Range{23, 37}.Contains(tile->xIdx) && Range{24, 41}.Contains(tile->yIdx)) inTownMiddle.push_back(tile);
    }
    // Water ignores the middle list. When no tile qualifies at all, the pick from the empty list
    // gives null.
    return RandomPick(terrainType == TerrainType::Land && !inTownMiddle.empty() ? inTownMiddle : anywhere);
}

namespace {

// Balloons float over these tiles, at this height.
constexpr int kBalloonFirstX = 21, kBalloonEndX = 43, kBalloonFirstY = 15, kBalloonEndY = 30;
constexpr Vec3 kBalloonHeight{0, 7, 0};
// Of the screen's width and height: the top bar and the bottom buttons stand beyond these.
constexpr float kBalloonMarginX = 0.12f, kBalloonMarginBelow = 0.22f, kBalloonMarginAbove = 0.2f;

}  // namespace

Vec3 TilemapMgr::GetAirballoonRandomPos() {
    // The upper bounds are exclusive, so x runs from 21 to 42 and y from 15 to 29, the same places
    // that GetAirballoonPositions lists.
    return GetWorldPos({Random::Range(kBalloonFirstX, kBalloonEndX), Random::Range(kBalloonFirstY, kBalloonEndY)}) +
           kBalloonHeight;
}

bool TilemapMgr::IsAirballoonInView(Vec3 position) {
    const Ref<Camera> camera = Camera::Main();
    if (!camera) return false;
    // The basket and the top of the envelope, which stands this high over it.
    constexpr Vec3 kTop{0, 3.2f, 0};
    return std::ranges::all_of(std::array{position, position + kTop}, [&](Vec3 point) {
        const Vec3 at = camera->WorldToViewportPoint(point);
        // Viewport coordinates run from 0 to 1, so x must lie between 0.12 and 0.88 and y between
        // 0.22 and 0.8. A point behind the camera can project into that range too, which z > 0
        // rules out.
        return at.z > 0 && at.x > kBalloonMarginX && at.x < 1 - kBalloonMarginX && at.y > kBalloonMarginBelow &&
               at.y < 1 - kBalloonMarginAbove;
    });
}

std::vector<Vec3> TilemapMgr::GetAirballoonPositions() {
    std::vector<Vec3> all;
    for (int x = kBalloonFirstX; x < kBalloonEndX; ++x) {
        for (int y = kBalloonFirstY; y < kBalloonEndY; ++y) all.push_back(GetWorldPos({x, y}) + kBalloonHeight);
    }
    return all;
}

}  // namespace tamwick
