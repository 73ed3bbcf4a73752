#include <set>

#include "support/play.h"
#include "town/building_mgr.h"
#include "town/map/tilemap_mgr.h"

namespace tamwick {
namespace {

class GrownTown : public Play, public testing::WithParamInterface<int> {};

TEST_P(GrownTown, StandsOnFreeLand) {
    const SaveBuilder save = Town(GetParam()).Grown();
    StartTown(save);
    Wait(2);

    std::set<int64_t> taken;
    const auto take = [&](TilePos at) {
        const TileUnit* tile = TilemapMgr::instance().GetTileUnitByIdx(at);
        EXPECT_TRUE(tile && !tile->isRetain() && tile->terrain() == TerrainType::Land) << at.x << ", " << at.y;
        EXPECT_TRUE(taken.insert(at.Key()).second) << at.x << ", " << at.y;
    };
    for (const RoadDataUnit& road : save.Build().roadDataList) take({road.m_PosX, road.m_PosY});
    for (const Ref<Building>& building : BuildingMgr::instance().GetBuildingList(true)) {
        const int size = building->pConfig().m_SizeX;
        for (int i = 0; i < size * size; ++i) take(building->pTilePos() + TilePos{i % size, i / size});
    }
    for (const int id : {BuildingId::Main, BuildingId::Barn, BuildingId::Market, BuildingId::XianBingFactory}) {
        EXPECT_TRUE(FindBuilding(id)) << id;
    }
}

INSTANTIATE_TEST_SUITE_P(Level, GrownTown, testing::Values(3, 50));

}  // namespace
}  // namespace tamwick
