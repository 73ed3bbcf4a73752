/*
 * Starts towns made by the save builder's Grown() at levels 3 and 50 and checks that they hold
 * together as a played town would: nothing overlaps, reached achievements can be claimed, and the
 * story stands at the right task. Each test takes its level from GetParam, so a level added to the
 * list at the end needs an entry in taskAt too.
 */
#include <set>

#include "features/hud/uip_main_game_menu.h"
#include "features/progression/achievements/achievement_mgr.h"
#include "support/play.h"
#include "town/building_mgr.h"
#include "town/map/tilemap_mgr.h"

namespace tamwick {
namespace {

class GrownTown : public Play, public testing::WithParamInterface<int> {};

TEST_P(GrownTown, StandsOnFreeLand) {
    // Kept in a variable because the roads are read from the save below, while the buildings come
    // from the running town.
    const SaveBuilder save = Town(GetParam()).Grown();
    StartTown(save);
    Wait(2);

    std::set<int64_t> taken;
    // Claims one tile. The insert fails for a tile already claimed, so an overlap is reported at
    // its second owner, with the position. A missing tile fails the first check without being
    // dereferenced.
    const auto take = [&](TilePos at) {
        const TileUnit* tile = TilemapMgr::instance().GetTileUnitByIdx(at);
        EXPECT_TRUE(tile && !tile->isRetain() && tile->terrain() == TerrainType::Land) << at.x << ", " << at.y;
        EXPECT_TRUE(taken.insert(at.Key()).second) << at.x << ", " << at.y;
    };
    for (const RoadDataUnit& road : save.Build().roadDataList) take({road.m_PosX, road.m_PosY});
    for (const Ref<Building>& building : BuildingMgr::instance().GetBuildingList(true)) {
        const int size = building->pConfig().m_SizeX;
        // Walks a square footprint row by row from the building's tile: for size 3, i = 5 gives
        // the offset (2, 1), and i runs from 0 to 8.
        for (int i = 0; i < size * size; ++i) take(building->pTilePos() + TilePos{i % size, i / size});
    }
    for (const int id : {BuildingId::Main, BuildingId::Barn, BuildingId::Market, BuildingId::XianBingFactory}) {
        EXPECT_TRUE(FindBuilding(id)) << id;
    }
}

// As a player's would be: what its counters have reached is ready to claim, and so stands on the town hall's button.
TEST_P(GrownTown, EveryStageItsCountersReachedCanBeClaimed) {
    StartTown(Town(GetParam()).Grown());
    int ready = 0;
    for (const AchievementConfigUnit* row : AchievementConfigMgr::GetAllShowableAchievementConfigUnit()) {
        const AchievementBase& achievement = *AchievementMgr::instance().GetAchievement(row->m_Id);
        // Leaves out achievements that are finished and collected and those whose counter is still
        // short of the current stage.
        if (achievement.IsAllFinishAndCollect() || achievement.GetCurrValue() < achievement.GetNeedValue()) continue;
        EXPECT_TRUE(achievement.CanCollectAward())
            << row->m_Id << " at " << achievement.GetCurrValue() << "/" << achievement.GetNeedValue();
        ++ready;
    }
    // Keeps the loop from passing at level 50 without having checked anything. At level 3 it is
    // accepted that nothing is ready.
    if (GetParam() == 50) EXPECT_GT(ready, 0) << "the grown town reaches no stage, and shows nothing of this";
}

// The task on the HUD's story button is the one that a player who has just come to the level works on.
TEST_P(GrownTown, TheStoryHasComeAsFarAsTheLevel) {
    const std::map<int, int> taskAt{{3, 31001}, {50, 31048}};
    StartTown(Town(GetParam()).Grown());
    Tap(Hud().pBtnPlotTask);
    WaitUntilVisible("UIPPlotTaskDialog");
    EXPECT_EQ(Shown("UIPPlotTaskDialog/CloudBG/FinishTitle"),
              GameConfig::GetString(fmt::format("Task.{}.Title", taskAt.at(GetParam()))));
    Wait(0.5f);
    Look("story task");
}

INSTANTIATE_TEST_SUITE_P(Level, GrownTown, testing::Values(3, 50));

}  // namespace
}  // namespace tamwick
