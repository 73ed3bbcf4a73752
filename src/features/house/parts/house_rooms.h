#pragma once

#include "features/house/scene/furniture.h"
#include "features/house/scene/room.h"

namespace tamwick {

// The part of the house manager that holds the model while a house is shown: its rooms, grid, styles and furniture.
class HouseRooms {
public:
    static constexpr float TILE_WIDTH = 0.25f;

    // On the wall's grid if there is a wall, else on the floor's.
    static Vec2i WorldPosToTile(const Ref<RoomFloor>& floor, Vec3 position, const Ref<RoomWall>& wall);
    static Vec3 TilePosToWorldPos(const Ref<RoomFloor>& floor, Vec2i tile, const Ref<RoomWall>& wall, float upOffset);

    Ref<Node> pHouseGO() const { return m_HouseGO; }
    // Of the room entered last.
    Ref<RoomFloor> pRoomFloor() const { return m_RoomFloor; }
    const std::vector<Ref<RoomWall>>& pWalls() const { return m_Walls; }
    std::vector<Ref<Furniture>>& pFurnitureList() { return m_FurnitureList; }
    // Each gives none when there is no such thing.
    Ref<RoomFloor> GetRoomFloor(int roomId) const;
    Ref<RoomWall> GetRoomWall(int roomId, int wallId) const;
    Ref<Furniture> GetFurniture(int id) const;

    // The present room's styles; 0 outside a room.
    int GetFloorTileId() const;
    int GetWallTileId() const;
    // Whether the style changed. Without `isSave` it is a preview; with it, it is stored even if it was shown already.
    bool ChangeFloorTile(int resId, bool isSave);
    bool ChangeWallTile(int resId, bool isSave);

    void ShowAllFloorsAndWalls();
    void UnshortWalls();

protected:
    void InitHouse();
    void InitFloorsAndWalls();
    void InitFurniture();
    void ShowOnlyRoom(const Ref<RoomFloor>& floor);
    void DestroyRooms();

    Ref<RoomFloor> m_RoomFloor;

private:
    bool HasCurrentRoom() const;
    bool ChangeWallsOf(int roomId, int resId, bool dontFadeScale);
    void FinishStyleChange(bool changed, bool isSave, int resId, ETileType type);

    Ref<Node> m_HouseGO;
    std::vector<Ref<RoomWall>> m_Walls;
    std::vector<Ref<RoomFloor>> m_Floors;
    std::vector<Ref<Furniture>> m_FurnitureList;
};

}  // namespace tamwick
