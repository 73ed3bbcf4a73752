#pragma once

#include <gmock/gmock.h>

#include "save/player_data.h"
#include "support/frames.h"
#include "support/logged.h"
#include "town/building_mgr.h"
#include "town/map/tilemap_mgr.h"

namespace tamwick {

// A town without the shell or the HUD: small tables of its own, and a map of 64 by 64 tiles of land, with water
// in the column kWaterX and the tile kRetained kept for scenery. The camera looks at the tile kMiddle.
class Town : public testing::Test {
protected:
    // Rows of the building table.
    static constexpr int kField = BuildingId::Farmland;
    static constexpr int kSign = BuildingId::Sign01;     // 2 by 2
    static constexpr int kArea = BuildingId::BlockArea;  // 9 by 9
    static constexpr int kBakery = 3041;                 // 2 by 2, takes 100 seconds; also has a level 2
    static constexpr int kStatue = 3200;                 // can be stored
    static constexpr int kSlowStatue = 3201;             // takes 100 seconds
    static constexpr int kHedge = 3202;
    static constexpr int kBuoy = 3203;  // stands on water

    static constexpr int kWaterX = 35;
    static constexpr TilePos kRetained{28, 33};
    static constexpr TilePos kMiddle{30, 30};

    void SetUp() override;

    static BuildingMgr& town() { return BuildingMgr::instance(); }
    static const BuildingConfigUnit& Row(int id) { return *BuildingConfigMgr::GetBuildingConfigUnit(id, 1); }
    static TileUnit* Tile(TilePos tile) { return TilemapMgr::instance().GetTileUnitByIdx(tile); }
    static bool IsTaken(TilePos tile) { return Tile(tile)->state() == ETileState::Unusable; }

    // A finished building.
    static BuildingUnitData Record(uint32_t id, int configId, TilePos tile);
    // Rebuilds the town from the save and waits until it stands.
    static void Load(const PlayerDataFromLocal& save);
    static PlayerDataFromLocal Saved();
    static Ref<Building> Stand(int configId, TilePos tile);
    // Lifts a new building over the tile and waits for it to drop in.
    static Ref<Building> Offer(int configId, TilePos tile);
    static void LookAt(TilePos tile, float zoom = 0.5f);
    // The middle of the tile on the screen.
    static Vec2 OnScreen(TilePos tile);

    // The text keys of the refusals shown so far.
    std::vector<std::string> m_Refusals;
};

inline void PrintTo(TilePos tile, std::ostream* out) { *out << tile.x << "," << tile.y; }

}  // namespace tamwick
