/*
 * Sends each call to House()'s floor or wall functions according to its type, and holds no other
 * state, so it can be made on the spot.
 */
#pragma once

#include "features/house/house_mgr.h"

namespace tamwick {

// The present room's floor or its walls, which the page treats alike.
struct RoomStyle {
    ETileType type;

    bool IsFloor() const { return type == ETileType::Floor; }
    int Shown() const { return IsFloor() ? House().GetFloorTileId() : House().GetWallTileId(); }
    bool Owns(int id) const { return IsFloor() ? House().HasFloorId(id) : House().HasWallId(id); }
    void Own(int id) const { IsFloor() ? House().AddFloorId(id) : House().AddWallId(id); }

    // With isSave false the style is only tried on; ConfirmStyle passes true once it is owned.
    bool Change(int id, bool isSave) const {
        return IsFloor() ? House().ChangeFloorTile(id, isSave) : House().ChangeWallTile(id, isSave);
    }

    // The result may be null, so callers have to check it.
    const HouseTileConfigUnit* Row(int id) const {
        return IsFloor() ? HouseConfigMgr::GetFloorTileConfigUnit(id) : HouseConfigMgr::GetWallTileConfigUnit(id);
    }
};

}  // namespace tamwick
