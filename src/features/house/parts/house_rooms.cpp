/*
 * Builds the house from its template and the records of the house to be shown, and translates
 * between world points and grid tiles. InitHouse must come before InitFurniture, which looks up
 * the floors and walls that it gathers; DestroyRooms lets go of all of them. The style calls work
 * on the current room, and change what is seen first and the record only when asked to save.
 */
#include "features/house/parts/house_rooms.h"

#include "engine/scene/templates.h"
#include "features/house/house_mgr.h"
#include "features/house/page/uip_my_house.h"
#include "foundation/layer_idx.h"
#include "ui/events/collider_click.h"

namespace tamwick {
namespace {

constexpr Vec3 kHousePosition{0, -1000, 0};
// Of a tile. So far from the origin, a point on a tile's edge can come out a hair short of it.
constexpr float kEdgeSlack = 0.005f;

template <class T>
Ref<T> FirstOf(const std::vector<Ref<T>>& list, auto test) {
    const auto found = std::ranges::find_if(list, [&](const Ref<T>& entry) { return test(*entry); });
    return found != list.end() ? *found : nullptr;
}

// The room's m_Visiable decides whether it exists for the player; InitFloorsAndWalls passes over
// rooms left inactive here.
void ShowIfPartOfHouse(const RoomFloor& floor) {
    floor.m_RoomRoot->SetActive(floor.m_RoomRoot->Get<RoomFloorWallColor>()->m_Visiable);
}

}  // namespace

// The grid

Vec2i HouseRooms::WorldPosToTile(const Ref<RoomFloor>& floor, Vec3 position, const Ref<RoomWall>& wall) {
    // Multiplying by the scale brings the wall's local point back to world-sized units, to match
    // TilePosToWorldPos, which turns but does not scale. Floors are taken as not turned at all.
    const Vec3 local = wall ? wall->node().InverseTransformPoint(position) * wall->node().LocalScale()
                            : position - floor->node().Position();
    // With the slack, 2.998 tiles counts as tile 3, while 2.99 is still tile 2. Rounding down, not
    // towards zero, puts -0.2 on tile -1, outside the grid, instead of on tile 0.
    const Vec3 tiles = local / TILE_WIDTH + kEdgeSlack;
    return {Math::FloorToInt(tiles.x), Math::FloorToInt(tiles.z)};
}

Vec3 HouseRooms::TilePosToWorldPos(const Ref<RoomFloor>& floor, Vec2i tile, const Ref<RoomWall>& wall, float upOffset) {
    // Gives the tile's corner, not its middle. On a wall, `upOffset` runs along the wall's own y
    // axis.
    const Vec2 along = Vec2(tile) * TILE_WIDTH;
    const Vec3 local{along.x, upOffset, along.y};
    return wall ? wall->node().Position() + wall->node().Rotation() * local : floor->node().Position() + local;
}

Ref<RoomFloor> HouseRooms::GetRoomFloor(int roomId) const {
    return FirstOf(m_Floors, [=](const RoomFloor& floor) { return floor.m_RoomId == roomId; });
}

Ref<RoomWall> HouseRooms::GetRoomWall(int roomId, int wallId) const {
    return FirstOf(m_Walls, [=](const RoomWall& wall) { return wall.m_RoomId == roomId && wall.m_Id == wallId; });
}

Ref<Furniture> HouseRooms::GetFurniture(int id) const {
    return FirstOf(m_FurnitureList, [=](const Furniture& piece) { return piece.pId() == id; });
}

// Building

void HouseRooms::InitHouse() {
    // Further calls do nothing while the house stands.
    if (m_HouseGO) return;
    m_HouseGO = Templates::Instantiate("myhouse", kHousePosition);
    m_HouseGO->SetName("myhouse");
    InitFloorsAndWalls();
}

void HouseRooms::InitFloorsAndWalls() {
    m_Walls = m_HouseGO->GetAllInChildren<RoomWall>();
    m_Floors = m_HouseGO->GetAllInChildren<RoomFloor>();
    for (const Ref<RoomWall>& wall : m_Walls) {
        wall->node().SetLayerRecursively(LayerIdx::LAYER_HOUSE_WALL);
        // Each collider gets a wall or a floor, never both. HouseEditor takes an empty m_RoomWall
        // to mean that the floor was hit.
        wall->node().Add<Collider3DOnClick>()->m_RoomWall = wall;
    }
    for (const Ref<RoomFloor>& floor : m_Floors) {
        floor->node().Add<Collider3DOnClick>()->m_RoomFloor = floor;
        ShowIfPartOfHouse(*floor);
    }
    for (const RoomUnit& room : House().ShownRooms()) {
        const Ref<RoomFloor> floor = GetRoomFloor(room.m_RoomId);
        // Records may name a room that the template lacks or that is not part of the house; both
        // are skipped.
        if (!floor || !floor->m_RoomRoot->ActiveSelf()) continue;
        floor->ChangeTile(room.m_FloorResId, true);
        ChangeWallsOf(room.m_RoomId, room.m_WallResId, true);
    }
}

void HouseRooms::InitFurniture() {
    for (const FurnitureUnit& record : House().ShownFurniture()) {
        const Ref<RoomFloor> floor = GetRoomFloor(record.m_RoomId);
        const Ref<RoomWall> wall = GetRoomWall(record.m_RoomId, record.m_WallId);
        const FurnitureConfigUnit* config = HouseConfigMgr::GetFurnitureConfigUnit(record.m_ConfigId);
        // A wall piece needs its wall, and a floor piece must not have one. The record of a
        // skipped piece stays in the list. For an unknown row this test is passed over, and Create
        // decides.
        if (!floor || (config && config->IsOnWall() != static_cast<bool>(wall))) continue;

        const Vec2i tile{record.m_TileX, record.m_TileY};
        const Ref<Furniture> piece = Furniture::Create(record.m_ConfigId, floor, tile, wall, record.m_Id);
        if (!piece) continue;
        // The count may come from another player's save, and be anything.
        for (int turn = 0; turn < record.m_RotateCnt % 4; ++turn) piece->Rotate();
        // Placed after the turns, which can change the tiles it covers. A saved count of 7 has
        // made 3 turns by now, and a negative one none.
        piece->MoveTo(tile);
        m_FurnitureList.push_back(piece);
    }
    // A table-top piece can come before its table in the records, so all of them look again once
    // every piece is there.
    HouseEditor::ResetOnTableFurniture();
}

void HouseRooms::DestroyRooms() {
    // The lists refer to parts of the house, so they are emptied before its root is destroyed.
    m_FurnitureList.clear();
    m_Walls.clear();
    m_Floors.clear();
    DestroyAndForget(m_HouseGO);
}

// Showing

void HouseRooms::ShowAllFloorsAndWalls() {
    for (const Ref<RoomWall>& wall : m_Walls) wall->SetLayer(LayerIdx::LAYER_HOUSE_WALL);
    for (const Ref<RoomFloor>& floor : m_Floors) ShowIfPartOfHouse(*floor);
}

void HouseRooms::ShowOnlyRoom(const Ref<RoomFloor>& floor) {
    for (const Ref<RoomFloor>& other : m_Floors) {
        // Only hides. It does not switch on the chosen room; ShowAllFloorsAndWalls brings rooms
        // back.
        if (other->m_RoomId != floor->m_RoomId) other->m_RoomRoot->SetActive(false);
    }
    UnshortWalls();
}

void HouseRooms::UnshortWalls() {
    for (const Ref<RoomWall>& wall : m_Walls) wall->ShowParts(true, true);
}

// Styles

bool HouseRooms::HasCurrentRoom() const { return House().IsInRoom() && m_RoomFloor; }

int HouseRooms::GetFloorTileId() const { return HasCurrentRoom() ? m_RoomFloor->m_ResId : 0; }

int HouseRooms::GetWallTileId() const {
    if (!HasCurrentRoom()) return 0;
    const int roomId = m_RoomFloor->m_RoomId;
    // One wall can speak for the room, since ChangeWallsOf gives the same style to all of its
    // walls.
    const Ref<RoomWall> first = FirstOf(m_Walls, [=](const RoomWall& wall) { return wall.m_RoomId == roomId; });
    return first ? first->m_ResId : 0;
}

bool HouseRooms::ChangeFloorTile(int resId, bool isSave) {
    if (!HasCurrentRoom()) return false;
    const bool changed = m_RoomFloor->ChangeTile(resId, false);
    FinishStyleChange(changed, isSave, resId, ETileType::Floor);
    return changed;
}

bool HouseRooms::ChangeWallTile(int resId, bool isSave) {
    if (!HasCurrentRoom()) return false;
    const bool changed = ChangeWallsOf(m_RoomFloor->m_RoomId, resId, false);
    FinishStyleChange(changed, isSave, resId, ETileType::Wall);
    return changed;
}

bool HouseRooms::ChangeWallsOf(int roomId, int resId, bool dontFadeScale) {
    bool changed = false;
    for (const Ref<RoomWall>& wall : m_Walls) {
        if (wall->m_RoomId != roomId) continue;
        changed = wall->ChangeTile(resId, dontFadeScale);
        // Stops at the first wall that reports no change, and the result is that of the last wall
        // tried. A room without walls gives false.
        if (!changed) break;
    }
    return changed;
}

void HouseRooms::FinishStyleChange(bool changed, bool isSave, int resId, ETileType type) {
    if (changed) House().pPage()->SelectFloorWall();
    // Without isSave the new style is only shown, and the room's record keeps the old one.
    if (!isSave) return;
    // Both callers have checked HasCurrentRoom, so m_RoomFloor is set. A room without a record
    // gets one here.
    RoomUnit& room = House().GetOrAddRoomUnit(m_RoomFloor->m_RoomId);
    (type == ETileType::Floor ? room.m_FloorResId : room.m_WallResId) = resId;
    HouseRecords::SaveSoon();
}

}  // namespace tamwick
